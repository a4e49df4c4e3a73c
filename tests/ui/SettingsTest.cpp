/*
 * UI tests for the TFRMustawprog settings window: the user list, adding and deleting users, and
 * changing the administrator password. Each test seeds the users file with ADMIN and Jan, drives
 * the window's fields and buttons by object name with answers queued on f.prompts, then reads the
 * users file back to check what was stored. Data-driven slots pair each input with the exact
 * message expected, and an empty message stands for success.
 */
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "UiFixture.h"
#include "WriteLimit.h"
#include "shell/IniFile.h"
#include "shell/TFRMustawprog.h"
#include "shell/UsersFile.h"

using namespace k417;
using namespace k417::test;

namespace {

// Reads the users file once, at construction. Build a new one after each change to see the current
// contents.
struct Users {
    QStringList names;
    QList<QByteArray> secrets;
    Users() { UsersFile().read(names, secrets); }
};

// Tests rely on ADMIN being row 0 with password adminpw and Jan row 1 with JanPass.
void seed() {
    QVERIFY(UsersFile().write({"ADMIN", "Jan"},
                              {PasswordHash::make("adminpw"), PasswordHash::make("JanPass")}));
}

// Types key by key after clearing, so the field's key filter applies as it would for a user.
void type(QWidget& view, const char* name, const QString& text) {
    auto* e = view.findChild<QLineEdit*>(name);
    e->clear();
    QTest::keyClicks(e, text);
}

}  // namespace

class SettingsTest : public QObject {
    Q_OBJECT

  private slots:
    void listsUsersForTheAdministratorOnly() {
        UiFixture f;
        seed();
        TFRMustawprog admin("ADMIN");
        admin.show();
        auto* list = admin.findChild<QListWidget*>("USlist");
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(0)->text(), QString("ADMIN"));
        UiFixture::shot(&admin, "settings");
        TFRMustawprog other("Jan");
        other.show();
        // For any user other than ADMIN, the window hides GBadmin.
        QVERIFY(!other.findChild<QWidget*>("GBadmin")->isVisible());
    }

    void atSignCannotBeTyped() {
        UiFixture f;
        seed();
        TFRMustawprog view("ADMIN");
        // Every name and password field drops each @ as it is typed.
        for (const char* name : {"UAname", "UApass1", "UApass2", "APbiez", "APnew1", "APnew2"}) {
            type(view, name, "a@b@");
            QCOMPARE(view.findChild<QLineEdit*>(name)->text(), QString("ab"));
        }
    }

    void addingUsers_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("pass1");
        QTest::addColumn<QString>("pass2");
        QTest::addColumn<QString>("message");  // empty: added
        QTest::newRow("missing field") << "Ewa"
                                       << "p1"
                                       << ""
                                       << "Some of required fields for\ncreating new user were not "
                                          "filled out.";
        // Name and password clashes are found ignoring case: admin matches ADMIN, and janpass
        // matches JanPass.
        QTest::newRow("existing name, other case")
            << "admin"
            << "x1"
            << "x1"
            << "Cannot add new user: admin\nbecause given user name already exist.\nChoose "
               "different user name.";
        QTest::newRow("password in use, other case")
            << "Ewa"
            << "janpass"
            << "janpass"
            << "Password for user: Ewa\nalready in use by other user.\nChoose different password.";
        QTest::newRow("not repeated") << "Ewa"
                                      << "p1"
                                      << "p2"
                                      << "Password for user: Ewa\nwas not repeated correctly.\n"
                                         "Passwords have to be the same.";
        QTest::newRow("added") << "Ewa"
                               << "p1"
                               << "p1"
                               << "";
    }

    void addingUsers() {
        QFETCH(QString, name);
        QFETCH(QString, pass1);
        QFETCH(QString, pass2);
        QFETCH(QString, message);
        UiFixture f;
        seed();
        TFRMustawprog view("ADMIN");
        type(view, "UAname", name);
        type(view, "UApass1", pass1);
        type(view, "UApass2", pass2);
        // Only failing rows queue an answer. The added row must raise no prompt at all, checked by
        // calls being empty.
        if (!message.isEmpty()) {
            f.prompts.answerMessage(Prompts::Ok);
        }
        QTest::mouseClick(view.findChild<QPushButton*>("UAadd"), Qt::LeftButton);
        const Users users;
        if (message.isEmpty()) {
            QVERIFY(f.prompts.calls.isEmpty());
            QCOMPARE(users.names, (QStringList{"ADMIN", "Jan", "Ewa"}));
            // The new user is stored third, and the stored hash checks against the typed password.
            QVERIFY(PasswordHash::verify(users.secrets[2], pass1));
            QCOMPARE(view.findChild<QListWidget*>("USlist")->count(), 3);
            QVERIFY(view.findChild<QLineEdit*>("UAname")->text().isEmpty());
        } else {
            QCOMPARE(f.prompts.last().text, message);
            QCOMPARE(users.names, (QStringList{"ADMIN", "Jan"}));
        }
    }

    void deletingUsersErasesTheirSectionsOnly() {
        UiFixture f;
        seed();
        // Rewrites the seeded file with three users, so Janek shares Jan's leading letters.
        QVERIFY(UsersFile().write(
            {"ADMIN", "Jan", "Janek"},
            {PasswordHash::make("a"), PasswordHash::make("b"), PasswordHash::make("c")}));
        const QString cfgPath = f.home.filePath("K417-RP.cfg");
        {
            IniFile cfg(cfgPath);
            cfg.writeString("Jan 03", "Port", "COM1");
            cfg.writeString("Janek 03", "Port", "COM2");
            cfg.writeString("JAN 17", "Port", "COM3");
            cfg.writeString("Jan 3", "Port", "COM4");
            cfg.writeString("ADMIN 03", "Port", "COM5");
            QVERIFY(cfg.save());
        }
        TFRMustawprog view("ADMIN");
        auto* list = view.findChild<QListWidget*>("USlist");
        auto* del = view.findChild<QPushButton*>("BAdel");

        f.prompts.answerMessage(Prompts::Ok);
        // With no current row, the button only asks for a user to be picked.
        list->setCurrentRow(-1);
        QTest::mouseClick(del, Qt::LeftButton);
        QCOMPARE(f.prompts.last().text,
                 QString("To remove user from list\nfirst select user on list."));

        f.prompts.answerMessage(Prompts::Ok);
        list->setCurrentRow(0);
        QTest::mouseClick(del, Qt::LeftButton);
        QCOMPARE(f.prompts.last().text, QString("It is not possible to remove ADMIN user."));

        // Cancel at the confirmation leaves all three users in the file.
        f.prompts.answerMessage(Prompts::Cancel);
        list->setCurrentRow(1);
        QTest::mouseClick(del, Qt::LeftButton);
        QCOMPARE(f.prompts.last().text,
                 QString("Press [OK] to delete user:\n\nJan\n\nfrom program "
                         "users list.\nPress [CANCEL] to cancel operation."));
        QCOMPARE(f.prompts.last().caption, QString("WARNING DELETING USER!!!"));
        QCOMPARE(f.prompts.last().icon, Prompts::Icon::Warning);
        QCOMPARE(f.prompts.last().buttons, int(Prompts::Ok | Prompts::Cancel));
        QCOMPARE(f.prompts.last().defaultButton, int(Prompts::Cancel));
        QCOMPARE(Users().names.size(), 3);

        f.prompts.answerMessage(Prompts::Ok);
        list->setCurrentRow(1);
        QTest::mouseClick(del, Qt::LeftButton);
        QCOMPARE(Users().names, (QStringList{"ADMIN", "Janek"}));
        QCOMPARE(list->count(), 2);
        // Deleting Jan removes the sections Jan 03 and JAN 17 but keeps Janek 03, Jan 3 and ADMIN
        // 03.
        QCOMPARE(IniFile(cfgPath).readSections(), (QStringList{"Janek 03", "Jan 3", "ADMIN 03"}));
        QVERIFY(f.prompts.allAnswered());
    }

    void deleteWithNothingPickedAsksToPick() {
        UiFixture f;
        seed();
        TFRMustawprog view("ADMIN");
        auto* list = view.findChild<QListWidget*>("USlist");
        list->setCurrentRow(0, QItemSelectionModel::NoUpdate);  // current, not picked
        f.prompts.answerMessage(Prompts::Ok);
        QTest::mouseClick(view.findChild<QPushButton*>("BAdel"), Qt::LeftButton);
        QCOMPARE(f.prompts.last().text,
                 QString("To remove user from list\nfirst select user on list."));
    }

    void aUsersFileThatCannotBeWrittenIsReported() {
        UiFixture f;
        seed();
        TFRMustawprog view("ADMIN");
        auto* list = view.findChild<QListWidget*>("USlist");
        {
            IniFile cfg(f.home.filePath("K417-RP.cfg"));
            cfg.writeString("Jan 03", "USTodcz", "COM");
            QVERIFY(cfg.save());
        }
        // Delete: the file keeps the user, so the list does, and so do the user's settings.
        list->setCurrentRow(1);
        // Two answers are queued for one click: one for the delete confirmation and one for the
        // write error.
        f.prompts.answerMessage(Prompts::Ok);
        f.prompts.answerMessage(Prompts::Ok);
        {
            // WriteLimit lives only for the click, and under it the write of K417-RP.dat fails, as
            // the message check shows.
            test::WriteLimit full(8);
            QTest::mouseClick(view.findChild<QPushButton*>("BAdel"), Qt::LeftButton);
        }
        QVERIFY(f.prompts.last().text.startsWith("Data cannot be written to file:\nK417-RP.dat\n"));
        QCOMPARE(f.prompts.last().icon, Prompts::Icon::Error);
        // After the failed write, the list, the users file and Jan's settings section all still
        // hold Jan.
        QCOMPARE(list->count(), 2);
        QCOMPARE(Users().names, (QStringList{"ADMIN", "Jan"}));
        QVERIFY(IniFile(f.home.filePath("K417-RP.cfg")).sectionExists("Jan 03"));

        // A new password that could not be stored is not announced as changed.
        type(view, "APbiez", "adminpw");
        type(view, "APnew1", "n1");
        type(view, "APnew2", "n1");
        f.prompts.answerMessage(Prompts::Ok);
        {
            test::WriteLimit full(8);
            QTest::mouseClick(view.findChild<QPushButton*>("BApass"), Qt::LeftButton);
        }
        // Only the error prompt is shown; the changed-password message never appears.
        QVERIFY(f.prompts.last().text.startsWith("Data cannot be written to file:"));
        QVERIFY(f.prompts.allAnswered());
        // The stored administrator hash still matches the old password.
        QVERIFY(PasswordHash::verify(Users().secrets[0], "adminpw"));
    }

    void changingTheAdministratorPassword_data() {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("new1");
        QTest::addColumn<QString>("new2");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << "adminpw"
                                 << ""
                                 << "x"
                                 << "Some of required fields for\nchanging program "
                                    "administrator\npassword were not filled out.";
        // The current password is checked with case, so ADMINPW is refused, unlike the case-blind
        // clash checks on new passwords.
        QTest::newRow("wrong current") << "ADMINPW"
                                       << "n1"
                                       << "n1"
                                       << "ADMIN password cannot be changed\nbecause current "
                                          "password is invalid.";
        // Reusing the current password is refused with the same message as another user's
        // password.
        QTest::newRow("the current one") << "adminpw"
                                         << "adminpw"
                                         << "adminpw"
                                         << "New password for administrator is already\nascribed "
                                            "to another user.\nChoose different password.";
        QTest::newRow("another user's, other case")
            << "adminpw"
            << "JANPASS"
            << "JANPASS"
            << "New password for administrator is already\nascribed to another user.\nChoose "
               "different password.";
        QTest::newRow("not repeated") << "adminpw"
                                      << "n1"
                                      << "n2"
                                      << "New administrator password\nwas not repeated "
                                         "correctly.\nPasswords have to be the same.";
        QTest::newRow("changed") << "adminpw"
                                 << "n1"
                                 << "n1"
                                 << "Administrator password has been changed.\nDuring next "
                                    "logging to program\nnew password will take effect.";
    }

    void changingTheAdministratorPassword() {
        QFETCH(QString, current);
        QFETCH(QString, new1);
        QFETCH(QString, new2);
        QFETCH(QString, message);
        UiFixture f;
        seed();
        TFRMustawprog view("ADMIN");
        type(view, "APbiez", current);
        type(view, "APnew1", new1);
        type(view, "APnew2", new2);
        f.prompts.answerMessage(Prompts::Ok);
        QTest::mouseClick(view.findChild<QPushButton*>("BApass"), Qt::LeftButton);
        QCOMPARE(f.prompts.last().text, message);
        // Only the row tagged changed stores n1; every other row must leave adminpw as the stored
        // password.
        const bool changed = QByteArray(QTest::currentDataTag()) == "changed";
        QCOMPARE(PasswordHash::verify(Users().secrets[0], "n1"), changed);
        QCOMPARE(PasswordHash::verify(Users().secrets[0], "adminpw"), !changed);
    }
};

QTEST_MAIN(SettingsTest)
#include "SettingsTest.moc"
