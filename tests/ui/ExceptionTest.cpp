#include <QPushButton>
#include <QTest>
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
        QPushButton button;
        int pressed = 0;
        connect(&button, &QPushButton::clicked, [&pressed] {
            ++pressed;
            if (pressed == 1) {
                throw std::runtime_error("Something went wrong.");
            }
            throw std::bad_alloc();
        });
        button.show();
        f.prompts.answerMessage(Prompts::Ok);
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(f.prompts.last().text, QString("Something went wrong."));
        QCOMPARE(f.prompts.last().caption, QString("K417-RP"));
        QCOMPARE(f.prompts.last().icon, Prompts::Icon::Error);
        f.prompts.answerMessage(Prompts::Ok);
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(f.prompts.last().text, QString("Out of memory."));
        QCOMPARE(pressed, 2);
        QVERIFY(f.prompts.allAnswered());
    }
};

int main(int argc, char** argv) {
    ShellApplication app(argc, argv);
    ExceptionTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ExceptionTest.moc"
