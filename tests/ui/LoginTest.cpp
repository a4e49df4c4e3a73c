/*
 * Qt Test cases drive the TFlog login dialog only through its child widgets, found by object name:
 * CBuser, Epass, Bok and Lwait. Each test builds a UiFixture before any dialog, so the fixture's
 * home directory and prompt queue are in place when TFlog is constructed. A message box the dialog
 * raises is answered from f.prompts, and that answer is queued before the action that raises it.
 * allAnswered then checks that no queued answer was left unused.
 */
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "UiFixture.h"
#include "shell/PasswordHash.h"
#include "shell/TFlog.h"
#include "shell/UsersFile.h"

using namespace k417;
using namespace k417::test;

class LoginTest : public QObject {
    Q_OBJECT

  private:
    // Picks the user by combo index, fills the password and clicks Bok with the mouse, so the real
    // click path runs. It queues no prompt answer, so callers that expect a refusal queue one
    // first.
    static void login(TFlog& dialog, int userIndex, const QString& password) {
        dialog.findChild<QComboBox*>("CBuser")->setCurrentIndex(userIndex);
        dialog.findChild<QLineEdit*>("Epass")->setText(password);
        QTest::mouseClick(dialog.findChild<QPushButton*>("Bok"), Qt::LeftButton);
    }

  private slots:
    void firstStartCreatesTheAdministrator() {
        UiFixture f;
        TFlog dialog;
        dialog.show();
        // On a start with no users written, the users file already exists after show and lists
        // ADMIN alone.
        QVERIFY(QFile::exists(f.home.filePath("K417-RP.dat")));
        auto* users = dialog.findChild<QComboBox*>("CBuser");
        QCOMPARE(users->count(), 1);
        QCOMPARE(users->itemText(0), QString("ADMIN"));
        QCOMPARE(dialog.windowTitle(), QString("K417-RP"));
        UiFixture::shot(&dialog, "login");
        login(dialog, 0, "qwerty");
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.loggedUser(), QString("ADMIN"));
    }

    void defaultPasswordIsASetting() {
        UiFixture f;
        QFile cfg(f.home.filePath("K417-RP.cfg"));
        QVERIFY(cfg.open(QIODevice::WriteOnly));
        // The config is written before TFlog is constructed, with CRLF endings under a [Program]
        // section, so the dialog reads this default password.
        cfg.write("[Program]\r\nDefaultAdminPassword=zzzzzz\r\n");
        cfg.close();
        TFlog dialog;
        dialog.show();
        // This answers the warning raised by the "qwerty" try, which is now refused because the
        // setting replaced it.
        f.prompts.answerMessage(Prompts::Ok);
        login(dialog, 0, "qwerty");
        QVERIFY(dialog.isVisible());
        login(dialog, 0, "zzzzzz");
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void wrongPasswordOrLetterCaseIsRefused() {
        UiFixture f;
        TFlog dialog;
        dialog.show();
        // Upper case, one letter short and empty are each refused, so the comparison is exact and
        // case-sensitive. Each try consumes one queued Ok.
        for (const char* wrong : {"QWERTY", "qwert", ""}) {
            f.prompts.answerMessage(Prompts::Ok);
            login(dialog, 0, wrong);
            QVERIFY(dialog.isVisible());
            QCOMPARE(f.prompts.last().text, QString("Incorrect password given\nfor chosen user!"));
            QCOMPARE(f.prompts.last().caption, QString("WRONG PASSWORD!"));
            QCOMPARE(f.prompts.last().icon, Prompts::Icon::Warning);
        }
        QVERIFY(f.prompts.allAnswered());
    }

    void theLastUserIsChosenAndEnterLogsIn() {
        UiFixture f;
        UsersFile users;
        QVERIFY(
            users.write({"ADMIN", "Jan"}, {PasswordHash::make("a1"), PasswordHash::make("b2")}));
        {
            TFlog first;
            first.show();
            login(first, 1, "b2");
            QCOMPARE(first.result(), int(QDialog::Accepted));
        }
        TFlog dialog;
        dialog.show();
        // Focus settles only on an active window, so the focus check waits for activation.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCOMPARE(dialog.findChild<QComboBox*>("CBuser")->currentText(), QString("Jan"));
        auto* pass = dialog.findChild<QLineEdit*>("Epass");
        QCOMPARE(QApplication::focusWidget(), pass);
        QTest::keyClicks(pass, "b2");
        QTest::keyClick(pass, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.loggedUser(), QString("Jan"));
        // A user no longer in the file: nobody is chosen.
        QVERIFY(users.write({"ADMIN"}, {PasswordHash::make("a1")}));
        TFlog gone;
        // The stored user Jan is no longer in the file, and the constructor alone leaves CBuser at
        // -1.
        QCOMPARE(gone.findChild<QComboBox*>("CBuser")->currentIndex(), -1);
    }

    void wrongPasswordsInARowMakeTheNextTryWait() {
        const struct {
            int wrong, seconds;
        } cases[] = {{1, 0}, {2, 0}, {3, 1}, {4, 2}, {5, 4}, {7, 16}, {8, 30}, {40, 30}};
        for (const auto& c : cases) {
            QCOMPARE(TFlog::waitSeconds(c.wrong), c.seconds);
        }
        UiFixture f;
        TFlog dialog;
        dialog.show();
        auto* ok = dialog.findChild<QPushButton*>("Bok");
        auto* wait = dialog.findChild<QLabel*>("Lwait");
        // The third miss sets a 1-second wait, per the table above.
        for (int i = 0; i < 3; ++i) {
            f.prompts.answerMessage(Prompts::Ok);
            login(dialog, 0, "wrong");
        }
        QVERIFY(!ok->isEnabled());
        QVERIFY(wait->isVisible());
        QCOMPARE(wait->text(), TFlog::waitText(1));
        // Calling the slot directly bypasses the disabled button, and the call count staying at 3
        // shows no try was made.
        dialog.BokClick();  // no try while it waits: no box either
        QCOMPARE(f.prompts.calls.size(), 3);
        // The 3000 ms timeout leaves margin over the 1-second wait.
        QTRY_VERIFY_WITH_TIMEOUT(ok->isEnabled(), 3000);
        QVERIFY(!wait->isVisible());
        // The right password after the wait logs in.
        login(dialog, 0, "qwerty");
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(f.prompts.allAnswered());
    }

    void noUserChosenOnlyMovesTheFocus() {
        UiFixture f;
        TFlog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        dialog.findChild<QLineEdit*>("Epass")->setText("qwerty");
        // No user is chosen here, so OK raises no prompt and only moves focus to CBuser.
        QTest::mouseClick(dialog.findChild<QPushButton*>("Bok"), Qt::LeftButton);
        QVERIFY(dialog.isVisible());
        QVERIFY(f.prompts.calls.isEmpty());
        QCOMPARE(QApplication::focusWidget(), dialog.findChild<QComboBox*>("CBuser"));
    }

    void escapeEndsTheLogin() {
        UiFixture f;
        TFlog dialog;
        dialog.show();
        // Escape rejects the dialog and hides it.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!dialog.isVisible());
    }

    void usersAreListedInFileOrderAndChoosingOneClearsThePassword() {
        UiFixture f;
        UsersFile users;
        QVERIFY(users.write(
            {"ADMIN", "Jan", "ewa"},
            {PasswordHash::make("a1"), PasswordHash::make("b2"), PasswordHash::make("c3")}));
        TFlog dialog;
        dialog.show();
        auto* box = dialog.findChild<QComboBox*>("CBuser");
        // Names keep file order and letter case, so lowercase "ewa" stays after "Jan" rather than
        // being sorted.
        QCOMPARE(box->count(), 3);
        QCOMPARE(box->itemText(1), QString("Jan"));
        QCOMPARE(box->itemText(2), QString("ewa"));
        auto* pass = dialog.findChild<QLineEdit*>("Epass");
        pass->setText("typed");
        // Choosing another user clears the typed password.
        box->setCurrentIndex(2);
        QVERIFY(pass->text().isEmpty());
        login(dialog, 1, "b2");
        QCOMPARE(dialog.loggedUser(), QString("Jan"));
    }
};

// QTEST_MAIN creates the application and runs each private slot as a test. The .moc include is
// needed because the Q_OBJECT class lives in this .cpp.
QTEST_MAIN(LoginTest)
#include "LoginTest.moc"
