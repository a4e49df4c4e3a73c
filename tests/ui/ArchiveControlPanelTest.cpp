// "Control...": the panel, the user identification and the confirmation window against the
// simulator.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "DeviceHost.h"
#include "Simulator.h"
#include "UiFixture.h"
#include "link/DevicePanel.h"
#include "link/DevicePassword.h"
#include "link/TODCZYT_RS485.h"
#include "link/TPASSW.h"
#include "link/TVeryfBox.h"
#include "shell/IniFile.h"
#include "shell/PieGauge.h"
#include "shell/StatusBar.h"
#include "shell/ViewProgress.h"

using namespace k417;
using namespace k417::test;

namespace {

// Runs handle on the modal window named name as soon as it is up (polled from the event
// loop the window's exec runs).
void whenModal(const QString& name, std::function<void(QWidget*)> handle) {
    // The timer has no parent and polls every 5 ms. Because it starts before the window's exec, it
    // keeps firing inside the nested event loop that exec runs. Once it finds the window it
    // deletes itself.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, name, handle] {
        QWidget* w = QApplication::activeModalWidget();
        // A different modal window leaves the timer running. A handler can therefore be armed for
        // a later window, such as TVeryfBox, while TPASSW is still to come.
        if (w && w->objectName() == name && w->isVisible()) {
            // The timer is stopped before handle runs, so it fires at most once even if handle
            // opens or closes modal windows of its own.
            timer->stop();
            timer->deleteLater();
            handle(w);
        }
    });
    timer->start();
}

// Types the password into the identification window and presses OK.
void identify(const QString& user, const QString& password, QString* functionName = nullptr) {
    // The lambda captures by value because identify returns before the window opens. functionName
    // must still point to live storage when the window appears.
    whenModal("TPASSW", [=](QWidget* w) {
        if (functionName) {
            *functionName = w->findChild<QLabel*>("Lfunkcja")->text();
        }
        auto* users = w->findChild<QComboBox*>("CMusers");
        // findText gives -1 for a user not in the list, and setting index -1 leaves no user
        // selected.
        users->setCurrentIndex(users->findText(user));
        QTest::keyClicks(w->findChild<QLineEdit*>("Password"), password);
        UiFixture::shot(w, "control-identification");
        QTest::mouseClick(w->findChild<QPushButton*>("BOK"), Qt::LeftButton);
    });
}

// Members are built in declaration order. The simulator is running, and its port is known, before
// the constructor body writes that port into the configuration; host exists before the device that
// is given its address.
struct Device {
    UiFixture& f;
    Simulator sim;
    QString log;
    DeviceHost host;
    TODCZYT_RS485 device;

    // Port 0 is passed to the simulator, and the real port is taken from the line it prints. Every
    // request it receives is logged to requests.log in the fixture home.
    Device(UiFixture& fixture, const QStringList& simArgs)
        : f(fixture),
          sim(QStringList{"--tcp", "0", "--log", fixture.home.filePath("requests.log")} + simArgs),
          log(fixture.home.filePath("requests.log")),
          device("ADMIN", "03", {}, nullptr, &host) {
        // The configuration must be saved before device.open reads it. A failed save ends the
        // whole run through qFatal, because no test could reach the simulator without it.
        IniFile ini(f.home.filePath("K417-RP.cfg"));
        ini.writeString("ADMIN 03", "USTodcz", "TCP/IP");
        ini.writeString("ADMIN 03", "TCP/IP_port", sim.port);
        if (!ini.save()) {
            qFatal("cannot write the configuration");
        }
        device.resize(820, 620);
        device.show();
        device.open("ster");
        // The pace is shortened to a 20 ms confirmation interval so that the confirmation wait
        // ends quickly in tests.
        DevicePace quick;
        quick.confirmationIntervalMs = 20;
        qobject_cast<DevicePanel*>(device.panel())->setPace(quick);
    }
    QWidget* panel() const { return device.panel(); }
    void click(const char* button) {
        QTest::mouseClick(panel()->findChild<QPushButton*>(button), Qt::LeftButton);
    }
    StatusBar* status() const { return panel()->findChild<StatusBar*>("SBfunkcje"); }
    // The log is split on newlines and empty entries are dropped, so a trailing newline adds no
    // request.
    QList<QByteArray> requests() const {
        QList<QByteArray> r = UiFixture::read(log).split('\n');
        r.removeAll(QByteArray());
        return r;
    }
};

}  // namespace

class ArchiveControlPanelTest : public QObject {
    Q_OBJECT

  private slots:
    // Buttons are found by object name and their texts compared. The fixed explanations only have
    // to appear among the panel's labels, whatever their layout.
    void thePanel() {
        UiFixture f;
        Device d(f, {});
        QCOMPARE(d.panel()->objectName(), QString("TRS485archster"));
        const struct {
            const char* name;
            const char* text;
        } buttons[] = {{"Bstart", "START archiving"},
                       {"Bstop", "STOP archiving"},
                       {"Bnewarch", "New archive file"},
                       {"BnewarchCLS", "ERASE + New archive file"},
                       {"Bzerujwsk", "Reset usage indicator"}};
        for (const auto& b : buttons) {
            auto* button = d.panel()->findChild<QPushButton*>(b.name);
            QVERIFY2(button, b.name);
            QCOMPARE(button->text(), QString(b.text));
        }
        QCOMPARE(d.panel()->findChild<QCheckBox*>("CBXdopisz")->text(),
                 QString("start archiving with adding records from temporary buffer"));
        QStringList texts;
        for (QLabel* l : d.panel()->findChildren<QLabel*>()) {
            texts << l->text();
        }
        for (const char* fixed :
             {"Archive control functions are available only for users possessing proper rights "
              "and password. Proper rights are given by ADMIN user in device setting.",
              "Functions create new archive file on MMC/SD card, but DO NOT START ARCHIVING "
              "automatically.",
              "Create new archive file without deleting card.", "!!! WARNING !!!",
              "Creating new archive file on MMC/SD card with DELETING existing files. All data "
              "will be LOST PERMANENTLY.",
              "Reset usage indicator (concern only save with overwrite).", "Operation status"}) {
            QVERIFY2(texts.contains(QString(fixed)), fixed);
        }
        UiFixture::shot(d.panel(), "archive-control");
    }

    void thePasswordTakesDigitsOneToNine() {
        UiFixture f;
        {
            IniFile ini(f.home.filePath("K417-RP.cfg"));
            ini.writeString("Program", "RefusedDevicePassword", "7654321");
            QVERIFY(ini.save());
        }
        // refusedValue() reads the value that was just saved to K417-RP.cfg.
        QCOMPARE(DevicePassword::refusedValue(), QString("7654321"));
        TPASSW dialog("Stop write archive", {"ADMIN", "OPERATOR"}, DevicePassword::refusedValue());
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCOMPARE(dialog.windowTitle(), QString("User identyfication"));
        QCOMPARE(dialog.findChild<QComboBox*>("CMusers")->currentText(), QString("ADMIN"));
        auto* password = dialog.findChild<QLineEdit*>("Password");
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        auto* ok = dialog.findChild<QPushButton*>("BOK");
        // Empty: the message, and the window stays with the focus on the password.
        f.prompts.answerMessage(Prompts::Ok);
        // The empty-password message is modal, so its answer is queued before the click that
        // raises it.
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(f.prompts.last().text, QString("No user password entered !!!\nEnter password."));
        QVERIFY(dialog.isVisible());
        QVERIFY(password->hasFocus());
        // "0", letters and signs are dropped; at most seven digits.
        QTest::keyClicks(password, "10a2-3 0");
        QCOMPARE(password->text(), QString("123"));
        QTest::keyClicks(password, "4567899");
        QCOMPARE(password->text(), QString("1234567"));
        password->clear();
        // 7654321 equals the refused value stored in the configuration, so it is rejected as
        // incorrect. Deleting its last digit gives 765432, which is accepted.
        QTest::keyClicks(password, "7654321");
        f.prompts.answerMessage(Prompts::Ok);
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(f.prompts.last().text,
                 QString("Entered password is incorrect !!!\nCorrect password."));
        QVERIFY(dialog.isVisible());
        QVERIFY(password->hasFocus());
        QTest::keyClick(password, Qt::Key_Backspace);
        QCOMPARE(password->text(), QString("765432"));
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.password(), QString("765432"));
        QVERIFY(f.prompts.allAnswered());
    }

    void startIsConfirmedInTheWaitWindow() {
        UiFixture f;
        // The simulator starts in state 16 and answers "busy" three times before it reports the
        // state.
        Device d(f, {"--state", "16", "--busy", "3"});
        QString functionName;
        identify("SERVICE", "2222", &functionName);
        bool closedEarly = false;
        QString result, seconds;
        int gauge = -1;
        // The first handler checks the wait window in its waiting state. It then tries to close it
        // and arms whenResult for the same window.
        whenModal("TVeryfBox", [&](QWidget* w) {
            auto* box = static_cast<TVeryfBox*>(w);
            QCOMPARE(w->windowTitle(), QString("Device confirmation"));
            QCOMPARE(w->findChild<QLabel*>("Lczas")->text(), QString("60s"));
            QVERIFY(!w->findChild<QPushButton*>("BOK")->isVisible());
            QVERIFY(!w->findChild<QLabel*>("Lkomun")->isVisible());
            // No way out before the result.
            box->reject();
            w->close();
            closedEarly = !w->isVisible();
            whenResult(box, [&](QWidget* done) {
                result = done->findChild<QLabel*>("Lkomun")->text();
                seconds = done->findChild<QLabel*>("Lczas")->text();
                gauge = done->findChild<PieGauge*>("CG")->value();
                UiFixture::shot(done, "control-confirmation");
                QTest::mouseClick(done->findChild<QPushButton*>("BOK"), Qt::LeftButton);
            });
        });
        d.panel()->findChild<QCheckBox*>("CBXdopisz")->setChecked(true);
        d.click("Bstart");
        QCOMPARE(functionName, QString("Start write archive with adding records"));
        QVERIFY(!closedEarly);
        QCOMPARE(result, QString("OK\nOperation is successful."));
        QCOMPARE(seconds, QString("3s"));  // three busy answers, then the state
        // The gauge ends at 4, the same as the four H_STATUS polls counted below: three busy
        // answers, then the state.
        QCOMPARE(gauge, 4);
        // The first request asks for the user list, which fills the identification window. The
        // start request follows, with the password shown as *** in the log.
        QCOMPARE(d.requests().mid(0, 2),
                 (QList<QByteArray>{"03;USERS;1;", "03;H_STARTU;SERVICE;***;"}));
        QCOMPARE(d.requests().count("03;H_STATUS;"), 4);
        QCOMPARE(d.status()->panelText(1), QString());
        // The host's menu is hidden for the duration of the operation and shown again afterwards.
        QCOMPARE(d.host.menuShown, (QList<bool>{false, true}));
        QVERIFY(d.panel()->isEnabled());
        QVERIFY(f.prompts.allAnswered());
    }

    void stopWithoutConfirmation() {
        UiFixture f;
        // Answered 15, the archive keeps saving: the wait tells the failure.
        Device d(f, {"--code", "H_STOP:15"});
        identify("ADMIN", "1111");
        QString result;
        whenModal("TVeryfBox", [&](QWidget* w) {
            whenResult(static_cast<TVeryfBox*>(w), [&](QWidget* done) {
                result = done->findChild<QLabel*>("Lkomun")->text();
                QCOMPARE(done->findChild<QLabel*>("Lkomun")->palette().color(QPalette::WindowText),
                         QColor(Qt::red));
                QTest::mouseClick(done->findChild<QPushButton*>("BOK"), Qt::LeftButton);
            });
        });
        d.click("Bstop");
        QCOMPARE(result, QString("FAILURE\nerror or no operation confirmation."));
        QVERIFY(f.prompts.allAnswered());
    }

    void refusalsAndTheCardCheck() {
        UiFixture f;
        // The simulator reports no card, so the card check refuses before any archive command is
        // sent.
        Device d(f, {"--card", "none"});
        // No card: the state code, and no H_NEW.
        identify("ADMIN", "1111");
        f.prompts.answerMessage(Prompts::Ok);
        d.click("Bnewarch");
        QCOMPARE(f.prompts.last().caption, QString("STATE OR ERROR CODE !!!"));
        QCOMPARE(f.prompts.last().text, QString("Device responded with\nstate or error code, "
                                                "number: 11\nNo MMC/SD card in device."));
        QCOMPARE(f.prompts.last().icon, Prompts::Icon::Warning);
        QCOMPARE(d.status()->panelText(1),
                 QString("State or error code: 11 at response from device."));
        QCOMPARE(d.status()->color(), ViewProgress::colorOf(Progress::Tone::Done));
        QCOMPARE(d.requests().last(), QByteArray("03;H_CARD;"));
        // Erase: "Cancel" in the first box sends nothing more. While it is asked the buttons
        // rest and the status bar stays readable (not greyed as a disabled panel).
        const int sent = d.requests().size();
        f.prompts.answerMessage(Prompts::Cancel);
        bool statusReadable = false;
        bool buttonsRest = false;
        // whileAsked runs while the prompt is up, which is the only moment the panel's state
        // during the question can be seen.
        f.prompts.whileAsked = [&] {
            statusReadable = d.status()->isEnabled();
            buttonsRest =
                !d.status()->parentWidget()->findChild<QPushButton*>("Bstart")->isEnabled();
        };
        d.click("BnewarchCLS");
        f.prompts.whileAsked = nullptr;
        QVERIFY(statusReadable);
        QVERIFY(buttonsRest);
        QCOMPARE(f.prompts.last().caption, QString("ERASING CARD !!!"));
        QCOMPARE(f.prompts.last().buttons, int(Prompts::Ok | Prompts::Cancel));
        QVERIFY(f.prompts.last().text.startsWith("!!!WARNING!!!\n\nExecuting this function"));
        QCOMPARE(d.requests().size(), sent);
        QCOMPARE(d.status()->panelText(1), QString());
        // A wrong password: code 22.
        identify("ADMIN", "1112");
        f.prompts.answerMessage(Prompts::Ok);
        d.click("Bzerujwsk");
        QCOMPARE(f.prompts.last().caption, QString("State or Error code !!!"));
        QVERIFY(f.prompts.last().text.endsWith("22\nInvalid archive password."));
        // "Cancel" in the identification: the status is cleared, nothing else is sent.
        whenModal("TPASSW", [](QWidget* w) {
            QTest::mouseClick(w->findChild<QPushButton*>("BCancel"), Qt::LeftButton);
        });
        d.click("Bstart");
        // The user list is still fetched before identification, so it is the last request when the
        // identification is cancelled.
        QCOMPARE(d.requests().last(), QByteArray("03;USERS;1;"));
        QCOMPARE(d.status()->panelText(1), QString());
        QVERIFY(f.prompts.allAnswered());
    }

    void aLinkFailureShowsTheLinkBox() {
        UiFixture f;
        // With the silence fault the simulator never answers, and the link failure is reported
        // both in the status bar and in a warning box.
        Device d(f, {"--fault", "silence"});
        f.prompts.answerMessage(Prompts::Ok);
        d.click("Bstop");
        QCOMPARE(d.status()->panelText(1), QString("No data or received data are corrupted."));
        QCOMPARE(f.prompts.last().icon, Prompts::Icon::Warning);
        QVERIFY(f.prompts.allAnswered());
    }

  private:
    // handle once the confirmation window shows its result.
    static void whenResult(TVeryfBox* box, std::function<void(QWidget*)> handle) {
        // This polls box->finished() instead of waiting for a modal window, because the result
        // appears in the window that is already open.
        auto* timer = new QTimer;
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, [timer, box, handle] {
            if (box->finished()) {
                timer->stop();
                timer->deleteLater();
                handle(box);
            }
        });
        timer->start();
    }
};

// QTEST_MAIN creates the QApplication and runs each private slot as a test. The moc include is
// needed because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(ArchiveControlPanelTest)
#include "ArchiveControlPanelTest.moc"
