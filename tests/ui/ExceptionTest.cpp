#include <QEvent>
#include <QTest>
#include <QWidget>
#include <stdexcept>

#include "UiFixture.h"
#include "shell/ShellApplication.h"

using namespace k417;
using k417::test::UiFixture;

// An exception escaping a user action is shown and the program goes on.
class ExceptionTest : public QObject {
    Q_OBJECT

  private slots:
    void anEscapingExceptionIsShownAndTheProgramGoesOn() {
        UiFixture f;
        // A control whose handler fails, as a user action's would. (A custom event: Qt's own
        // mouse handling is built without unwinding tables, so a test through it would show
        // Qt's frames leaking under the sanitizer, not this program's handling.)
        struct Failing : QWidget {
            int handled = 0;
            bool event(QEvent* e) override {
                if (e->type() != QEvent::User) {
                    return QWidget::event(e);
                }
                ++handled;
                if (handled == 1) {
                    throw std::runtime_error("Something went wrong.");
                }
                throw std::bad_alloc();
            }
        } control;
        QEvent action(QEvent::User);
        f.prompts.answerMessage(Prompts::Ok);
        QCoreApplication::sendEvent(&control, &action);
        QCOMPARE(f.prompts.last().text, QString("Something went wrong."));
        QCOMPARE(f.prompts.last().caption, QString("K417-RP"));
        QCOMPARE(f.prompts.last().icon, Prompts::Icon::Error);
        f.prompts.answerMessage(Prompts::Ok);
        QCoreApplication::sendEvent(&control, &action);
        QCOMPARE(f.prompts.last().text, QString("Out of memory."));
        QCOMPARE(control.handled, 2);
        QVERIFY(f.prompts.allAnswered());
    }
};

int main(int argc, char** argv) {
    ShellApplication app(argc, argv);
    ExceptionTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ExceptionTest.moc"
