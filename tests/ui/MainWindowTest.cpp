/*
 * Drives the TFG main window the way a user would and checks what it shows, asks and opens. Each
 * test builds a UiFixture, makes a window logged in as a given user through window(), and calls
 * the window's click methods, triggers its actions or sends it keys and drag events. Prompts are
 * scripted: every file or message answer has to be queued on f.prompts before the command that
 * asks for it, and allAnswered() then shows that each queued answer was used. Files of each kind
 * are written from a FixtureSpec into the fixture's home folder, which also holds the K417-RP.cfg
 * settings file read back in some tests.
 */
#include <QAction>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "UiFixture.h"
#include "WriteLimit.h"
#include "archive/ArchiveFile.h"
#include "archive/CodeLetters.h"
#include "shell/IniFile.h"
#include "shell/Mnemonics.h"
#include "shell/QtPrompts.h"
#include "shell/StatusBar.h"
#include "shell/TFG.h"

using namespace k417;
using namespace k417::test;

namespace {

// The refusal text expected whenever a command that needs a file runs with nothing open; the
// "none" rows of refusalMessages_data use it.
const QString kNoFile = "There is no data file open.\nOpen file and then start function.";

// Builds a TFG whose login step is replaced by a lambda returning the given user, so start() runs
// without any login dialog. The returned unique_ptr owns the window, so resetting it destroys the
// window, and viewMenusGoWithTheirViews relies on that.
std::unique_ptr<TFG> window(const QString& user) {
    auto w = std::make_unique<TFG>();
    // The user is captured by value, so the runner still works after window() returns; the parent
    // widget argument is ignored.
    w->setLoginRunner([user](QWidget*) { return user; });
    // The runner is set before start() because the first test reads the user in the status bar
    // right after start().
    w->start();
    return w;
}

// Shown and active, so its keys reach it.
bool activate(QWidget& w) {
    // QTest key clicks only reach menus and shortcuts in the active window. This returns false if
    // the window does not become active within qWaitForWindowActive's default timeout, and callers
    // wrap the result in QVERIFY.
    w.show();
    QApplication::setActiveWindow(&w);
    return QTest::qWaitForWindowActive(&w);
}

// Opens a generated file of the kind through the menu's open flow.
void open(TFG& w, UiFixture& f, FileKind kind, const FixtureSpec& spec) {
    // The file answer is queued before the click because the command's open dialog takes the next
    // queued file answer. The name is the kind's name plus ".txt", which
    // openingEachKindShowsItsInformationView later expects in the status bar.
    f.prompts.answerFile(f.write(QString(fileKindName(kind)) + ".txt", spec));
    // Each kind goes to its own open command. There is no default case, so any other value opens
    // nothing and leaves the queued file answer unused.
    switch (kind) {
        case FileKind::Main:
            w.danezarchiwum1Click();
            break;
        case FileKind::Hourly:
            w.sum_sred_1Click();
            break;
        case FileKind::Events:
            w.zdarzenia1Click();
            break;
        case FileKind::Auth:
            w.czynnosci1Click();
            break;
    }
}

}  // namespace

// QtTest runs each private slot as a separate test case. Every slot except
// menuEntriesGetKeysOfTheirOwn creates its own UiFixture, so prompts and written files do not
// carry over from one slot to the next.
class MainWindowTest : public QObject {
    Q_OBJECT

  private slots:
    // "ADMIN" gets the admin-only items and "admin" in lower case does not, so the rights check
    // depends on the case of the user name.
    void startShowsTheUserAndTheAdministratorsItem() {
        UiFixture f;
        auto w = window("ADMIN");
        QCOMPARE(w->windowTitle(), QString("K417-RP"));
        QCOMPARE(QCoreApplication::applicationName(), QString("K417-RP v1.00"));
        QCOMPARE(w->minimumSize(), QSize(752, 555));
        // Panel 1 of SBinfo holds the user name and panel 0 holds its label.
        QCOMPARE(w->findChild<StatusBar*>("SBinfo")->panelText(1), QString("ADMIN"));
        QCOMPARE(w->findChild<StatusBar*>("SBinfo")->panelText(0), QString(" Logged user "));
        QCOMPARE(w->fileStatus()->panelText(0), QString("Current archive file: "));
        QCOMPARE(w->fileStatus()->panelText(1), QString("(No data file open)"));
        QCOMPARE(w->findChild<QAction*>("Wylogujuzytkownik1")->text(), QString("Logout: ADMIN"));
        QVERIFY(w->findChild<QAction*>("Ustawieniaprogramu1")->isVisible());
        QVERIFY(w->findChild<QAction*>("N1")->isVisible());
        // Saves an image of the window under this name for inspection; the test does not compare
        // it.
        UiFixture::shot(w.get(), "main-window");

        // A second window is made while the first one still exists, and its items are checked on
        // their own.
        auto lower = window("admin");
        QVERIFY(!lower->findChild<QAction*>("Ustawieniaprogramu1")->isVisible());
        QVERIFY(!lower->findChild<QAction*>("N1")->isVisible());
    }

    void menuHoldsEveryCommand() {
        UiFixture f;
        auto w = window("ADMIN");
        // The expected Files menu in order, with "" standing for each separator, because the loop
        // below maps separators to an empty QString.
        const QStringList files = {"Open archive file...",
                                   "Open main archive file...",
                                   "Open hourly archive file...",
                                   "Open event log file...",
                                   "Open authorization log file...",
                                   "Recent files",
                                   "",
                                   "Combine data files...",
                                   "",
                                   "Information about file...",
                                   "Check data in file..."};
        QStringList got;
        for (QAction* a : w->findChild<QMenu*>("Pliki1")->actions()) {
            got << (a->isSeparator() ? QString() : a->text());
        }
        // A QStringList compare fails on any extra, missing or reordered entry, so this pins the
        // whole menu.
        QCOMPARE(got, files);
        QStringList selection;
        for (QAction* a : w->findChild<QMenu*>("Selekcja1")->actions()) {
            selection << (a->isSeparator() ? QString() : a->text());
        }
        QCOMPARE(selection, (QStringList{"Find the eldest and the youngest...", "Sort by time...",
                                         "", "Find from date to date...", "", "Find less then...",
                                         "Find from range...", "Find outside range...",
                                         "Find greater than..."}));
        // Only the number of entries in the min/max/average submenu is compared; three of its
        // actions are then checked by object name.
        auto* period = w->findChild<QMenu*>("minmaxrednie1");
        QCOMPARE(period->actions().size(), 14);
        QCOMPARE(w->findChild<QAction*>("MAX_doba")->text(), QString("Daily maximums..."));
        QCOMPARE(w->findChild<QAction*>("SRD_mies")->text(), QString("Monthly averages..."));
        QCOMPARE(w->findChild<QAction*>("MIN_min")->text(), QString("Minutely minimums..."));
        // These lookups come first so that the text read below never goes through a null pointer.
        for (const char* top : {"MM_Wykresidane", "OdczytRS4851", "Oprogramie1"}) {
            QVERIFY(w->findChild<QAction*>(top));
        }
        // The text as it stands, each top-level entry with its Alt key.
        QCOMPARE(w->findChild<QAction*>("MM_Wykresidane")->text(), QString(" &Reports... "));
        QStringList titles;
        // The menu bar's actions are its top-level menus in order; the padding spaces and the "&"
        // before each Alt letter are part of the expected text.
        for (QAction* a : w->findChild<QMenuBar*>("MM1")->actions()) {
            titles << a->text();
        }
        QCOMPARE(titles, (QStringList{" &Program ", " &Files ", "&Selection", " &min/max/average ",
                                      " &Reports... ", " &Transmission... ", " &About... "}));
        // F1 lists the keys.
        QAction* keys = w->findChild<QAction*>("KeysHelp");
        QCOMPARE(keys->shortcut(), QKeySequence(Qt::Key_F1));
        // The Ok is queued before trigger() because the key list box is shown and answered within
        // the trigger call, and the checks follow with no wait.
        f.prompts.answerMessage(Prompts::Ok);
        keys->trigger();
        // calls is checked first so that last() has an entry to read.
        QVERIFY(!f.prompts.calls.isEmpty());
        QCOMPARE(f.prompts.last().text, TFG::keysText());
        QVERIFY(f.prompts.allAnswered());
    }

    // The menu bar from the keyboard: F10 goes into it, Alt with a letter opens its entry.
    void theKeyboardReachesTheMenus() {
        UiFixture f;
        auto w = window("ADMIN");
        QVERIFY(activate(*w));
        auto* bar = w->findChild<QMenuBar*>("MM1");
        // No action is active beforehand, so an active action afterwards can only come from F10.
        QVERIFY(!bar->activeAction());
        QTest::keyClick(w.get(), Qt::Key_F10);
        QVERIFY(bar->activeAction());
        QCOMPARE(bar->activeAction()->text(), QString(" &Program "));
        // Escape leaves the bar, so the Alt+F below starts from a closed menu bar.
        QTest::keyClick(bar, Qt::Key_Escape);
        auto* files = w->findChild<QMenu*>("Pliki1");
        QTest::keyClick(w.get(), Qt::Key_F, Qt::AltModifier);
        // The popup opens through the event loop, so QTRY_VERIFY polls until its default timeout
        // instead of checking once.
        QTRY_VERIFY(files->isVisible());
        // Inside it each entry has a key of its own: H for "Open hourly archive file...".
        QCOMPARE(w->findChild<QAction*>("sum_sred_1")->text(),
                 QString("Open &hourly archive file..."));
        // An empty file answer acts as a cancelled dialog, so the command reached by H ends
        // without opening anything.
        f.prompts.answerFile(QString());
        QTest::keyClick(files, Qt::Key_H);
        // The H key is handled through the popup's event loop, so the test waits until the prompt
        // has been recorded.
        QTRY_VERIFY(!f.prompts.calls.isEmpty());
        // The "open" kind marks the file-open prompt, which is what H has to reach.
        QCOMPARE(f.prompts.last().kind, QString("open"));
        QVERIFY(f.prompts.allAnswered());
        QVERIFY(!files->isVisible());
    }

    // Keys for entries that have none: word initials first, each letter once, texts unchanged.
    void menuEntriesGetKeysOfTheirOwn() {
        // Worked trace: the first entry takes O; "main" then takes m because O is used; h, e and a
        // follow the same way. "Exit" loses E to "event" and takes x. "&1 a&&b.txt" already has
        // its key and stays as it is, "&&" being a literal ampersand. "" stays empty, and "ooo"
        // has no free letter, so it stays unmarked.
        QCOMPARE(
            Mnemonics::assign({"Open archive file...", "Open main archive file...",
                               "Open hourly archive file...", "Open event log file...",
                               "Open authorization log file...", "Exit", "&1 a&&b.txt", "", "ooo"}),
            (QStringList{"&Open archive file...", "Open &main archive file...",
                         "Open &hourly archive file...", "Open &event log file...",
                         "Open &authorization log file...", "E&xit", "&1 a&&b.txt", "", "ooo"}));
        // A key already taken by an entry is not given again.
        QCOMPARE(Mnemonics::assign({"Sort by time...", "&Selection"}),
                 (QStringList{"Sort &by time...", "&Selection"}));
    }

    void refusalMessages_data() {
        // 0 opens no file. Any other number is cast straight to FileKind, so it has to match that
        // enum's value for the kind named in the row.
        QTest::addColumn<int>("kind");  // 0 = no file
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("message");
        const QString n = kNoFile;
        QTest::newRow("info, none") << 0 << "info" << n;
        QTest::newRow("check, none") << 0 << "check" << n;
        QTest::newRow("selection, none") << 0 << "selection" << n;
        QTest::newRow("selection, events")
            << 2 << "selection"
            << "SELECTION functions are not available\nfor EVENT LOG file..";
        QTest::newRow("selection, auth")
            << 3 << "selection"
            << "SELECTION functions are not available\nfor AUTHORIZATION LOG file.";
        QTest::newRow("period, none") << 0 << "period" << n;
        QTest::newRow("period, hourly")
            << 4 << "period"
            << "MIN/MAX/AVERAGE functions are not available\nfor HOURLY ARCHIVE file.";
        QTest::newRow("period, events")
            << 2 << "period"
            << "MIN/MAX/AVERAGE functions are not available\nfor EVENT LOG file.";
        QTest::newRow("period, auth")
            << 3 << "period"
            << "MIN/MAX/AVERAGE functions are not available\nfor AUTHORIZATION LOG file.";
        QTest::newRow("reports, none") << 0 << "reports" << n;
        QTest::newRow("reports, events")
            << 2 << "reports"
            << "GRAPH functions are not available\nfor EVENT LOG file.";
        QTest::newRow("reports, auth")
            << 3 << "reports"
            << "GRAPH functions are not available\nfor AUTHORIZATION LOG file.";
        QTest::newRow("combine, none") << 0 << "combine" << n;
        QTest::newRow("combine, hourly")
            << 4 << "combine"
            << "Combine data files function are not available\nfor HOURLY ARCHIVE file.";
        QTest::newRow("combine, events")
            << 2 << "combine"
            << "Combine data files function are not available\nfor EVENT LOG file.";
        QTest::newRow("combine, auth")
            << 3 << "combine"
            << "Combine data files function are not available\nfor AUTHORIZATION LOG file.";
    }

    // Each row checks one refusal: the message text, an empty caption, no icon, and an unchanged
    // view.
    void refusalMessages() {
        QFETCH(int, kind);
        QFETCH(QString, command);
        QFETCH(QString, message);
        UiFixture f;
        auto w = window("ADMIN");
        // Only rows with a nonzero kind open a file, built from a three-record spec, and the file
        // has to be open before the refused command runs.
        if (kind != 0) {
            open(*w, f, FileKind(kind), UiFixture::spec(FileKind(kind), 3));
            QVERIFY(w->openFile());
        }
        // The current view is recorded before the command so the test can show afterwards that a
        // refusal does not switch views.
        QWidget* before = w->currentView();
        // A single Ok is queued because every row expects exactly one message box.
        f.prompts.answerMessage(Prompts::Ok);
        // The command string picks the click method; the final else branch handles "combine".
        if (command == "info") {
            w->Informacjeopliku1Click();
        } else if (command == "check") {
            w->kontrola_plikuClick();
        } else if (command == "selection") {
            w->Selekcja1Click();
        } else if (command == "period") {
            w->minmaxrednie1Click();
        } else if (command == "reports") {
            w->MM_WykresidaneClick();
        } else {
            w->Polacz_plikiClick();
        }
        QCOMPARE(f.prompts.last().text, message);
        QVERIFY(f.prompts.last().caption.isEmpty());
        QCOMPARE(f.prompts.last().icon, Prompts::Icon::None);
        QCOMPARE(w->currentView(), before);
        QVERIFY(f.prompts.allAnswered());
    }

    void openingEachKindShowsItsInformationView() {
        UiFixture f;
        // One window serves all four kinds, so each open replaces the file the previous pass left
        // open.
        auto w = window("ADMIN");
        // Each kind is paired with the object names of its information view and its check view.
        const struct {
            FileKind kind;
            const char* info;
            const char* check;
        } kinds[] = {{FileKind::Main, "FRMplikinfo", "FRMkontrola"},
                     {FileKind::Hourly, "FRMpliksumsredinfo", "FRMsumsredkontrola"},
                     {FileKind::Events, "FRMplikzdarzinfo", "FRMkontrolaZD"},
                     {FileKind::Auth, "FRMplikczynninfo", "FRMkontrolaCZ"}};
        for (const auto& k : kinds) {
            open(*w, f, k.kind, UiFixture::spec(k.kind, 3));
            QVERIFY(w->openFile());
            QCOMPARE(w->openFile()->kind(), k.kind);
            // Opening a file of any kind lands on that kind's information view.
            QCOMPARE(w->currentView()->objectName(), QString(k.info));
            // Panel 1 of the file status shows the name that open() gave the written file.
            QCOMPARE(w->fileStatus()->panelText(1), QString(fileKindName(k.kind)) + ".txt");
            UiFixture::shot(w.get(), QString("info-") + fileKindName(k.kind));
            // Going to the check view and back keeps the kind-specific view names.
            w->kontrola_plikuClick();
            QCOMPARE(w->currentView()->objectName(), QString(k.check));
            w->Informacjeopliku1Click();
            QCOMPARE(w->currentView()->objectName(), QString(k.info));
        }
    }

    void theCodeLettersHintSendsOtherUsersToAdmin() {
        UiFixture f;
        // A non-admin user, so the hints expected here are the hint(false) variants.
        auto w = window("OPERATOR");
        FixtureSpec bad = UiFixture::spec(FileKind::Main, 3);
        // The heading fault is set in the spec before writing, so this open fails with an error
        // message.
        bad.headingFault = 8;
        f.prompts.answerFile(f.write("bad.txt", bad));
        // Only one Ok is queued, because no question to learn the letters is expected for this
        // user, unlike ADMIN in aBadFileLeavesNoFileOpen.
        f.prompts.answerMessage(Prompts::Ok);
        w->danezarchiwum1Click();
        QVERIFY(f.prompts.last().text.endsWith(CodeLetters::hint(false)));
        // The non-admin hint sends the user to ADMIN, and the check view's Lletters label shows
        // this same text below.
        QVERIFY(CodeLetters::hint(false).contains("ask ADMIN"));
        open(*w, f, FileKind::Main, UiFixture::spec(FileKind::Main, 3));
        w->kontrola_plikuClick();
        QCOMPARE(w->currentView()->findChild<QLabel*>("Lletters")->text(),
                 CodeLetters::hint(false));
        // A second window logged in as ADMIN shares the fixture, and its check view shows hint()
        // with the default argument.
        auto admin = window("ADMIN");
        open(*admin, f, FileKind::Main, UiFixture::spec(FileKind::Main, 3));
        admin->kontrola_plikuClick();
        QCOMPARE(admin->currentView()->findChild<QLabel*>("Lletters")->text(), CodeLetters::hint());
        QVERIFY(f.prompts.allAnswered());
    }

    // The real open dialog, as a user meets it: in the folder the last file of its kind came
    // from, with the kinds to choose from.
    void theOpenDialogStartsWhereTheLastFileCameFrom() {
        UiFixture f;
        auto w = window("ADMIN");
        // The subfolder has to exist before f.write puts the hourly file in it.
        QVERIFY(QDir().mkpath(f.home.filePath("plant")));
        const QString hourly = f.write("plant/h.txt", UiFixture::spec(FileKind::Hourly, 24));
        // The scripted prompts open the hourly file first, so "plant" becomes the last folder for
        // its kind.
        f.prompts.answerFile(hourly);
        w->sum_sred_1Click();
        QCOMPARE(w->openFile()->kind(), FileKind::Hourly);
        // Installing QtPrompts makes trigger() show a real QFileDialog instead of reading scripted
        // answers.
        QtPrompts real;
        Prompts::install(&real);
        QString folder;
        QStringList filters;
        // The timer fires while the modal dialog runs its own event loop inside trigger(). If no
        // QFileDialog is the active modal widget after 300 ms, nothing is recorded and the folder
        // compare fails.
        QTimer::singleShot(300, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog) {
                folder = dialog->directory().absolutePath();
                filters = dialog->nameFilters();
                dialog->resize(760, 460);
                UiFixture::shot(dialog, "open-dialog");
                // Rejecting works like Cancel, so trigger() returns and no file is opened.
                dialog->reject();
            }
        });
        w->findChild<QAction*>("OpenArchiveFile1")->trigger();
        // The scripted prompts are put back right after the real dialog returns.
        Prompts::install(&f.prompts);
        QCOMPARE(folder, f.home.filePath("plant"));
        QVERIFY(!filters.isEmpty());
        QCOMPARE(w->openFile()->path, hourly);  // cancelled: the open file stays
    }

    // Where a file of a kind was saved is where the next dialog for that kind starts: the
    // check's saves, and the open dialog after them.
    void savesRememberTheirFolder() {
        UiFixture f;
        auto w = window("ADMIN");
        FixtureSpec spec = UiFixture::spec(FileKind::Main, 10);
        // badCrc is set on the spec before the file is written; the check then runs on that file
        // through Bstart.
        spec.badCrc = {3};
        open(*w, f, FileKind::Main, spec);
        w->findChild<QAction*>("kontrola_pliku")->trigger();
        QWidget* check = w->currentView();
        QTest::mouseClick(check->findChild<QPushButton*>("Bstart"), Qt::LeftButton);
        QVERIFY(QDir().mkpath(f.home.filePath("kept")));
        const QString saved = f.home.filePath("kept/invalid.txt");
        // The save answer is queued before BERScrc is clicked, since that button's save dialog
        // takes it.
        f.prompts.answerFile(saved);
        QTest::mouseClick(check->findChild<QPushButton*>("BERScrc"), Qt::LeftButton);
        // Shows that the save really wrote the file, not just that a dialog was asked for.
        QVERIFY(QFile::exists(saved));
        // An empty answer cancels this second save; only the folder its dialog starts in is
        // checked.
        f.prompts.answerFile(QString());
        QTest::mouseClick(check->findChild<QPushButton*>("BOKScrc"), Qt::LeftButton);
        QCOMPARE(f.prompts.last().folder, f.home.filePath("kept"));
        f.prompts.answerFile(QString());
        // A later main-archive open starts in "kept" as well, so saves and opens of a kind share
        // one remembered folder.
        w->danezarchiwum1Click();
        QCOMPARE(f.prompts.last().folder, f.home.filePath("kept"));
        QVERIFY(f.prompts.allAnswered());
    }

    // Remembering a file is no part of opening it: a settings file that cannot be written is
    // said, and the file is open all the same.
    void aFailedRememberingIsSaidAndTheFileStaysOpen() {
        UiFixture f;
        auto w = window("ADMIN");
        const QString events = f.write("e.txt", UiFixture::spec(FileKind::Events, 5));
        f.prompts.answerFile(events);
        // One Ok is queued for the settings-file error that remembering the file raises.
        f.prompts.answerMessage(Prompts::Ok);
        {
            // The limit is in force only while this object lives, so leaving the block ends it
            // before the checks run.
            test::WriteLimit full(8);
            w->zdarzenia1Click();
        }
        QCOMPARE(f.prompts.last().caption, QString("FILE ERROR !!!"));
        // The error text names the settings file that could not be written.
        QVERIFY(f.prompts.last().text.contains("K417-RP.cfg"));
        // The open succeeded even though remembering failed.
        QVERIFY(w->openFile());
        QCOMPARE(w->openFile()->path, events);
        QVERIFY(f.prompts.allAnswered());
    }

    void filesOpenWhateverTheirKindAndAreRemembered() {
        UiFixture f;
        auto w = window("ADMIN");
        // Two separate folders let the per-kind folders differ: events live in "a" and hourly in
        // "b".
        QVERIFY(QDir().mkpath(f.home.filePath("a")));
        QVERIFY(QDir().mkpath(f.home.filePath("b")));
        const QString events = f.write("a/e.txt", UiFixture::spec(FileKind::Events, 5));
        const QString hourly = f.write("b/h.txt", UiFixture::spec(FileKind::Hourly, 24));
        // "Open archive file..." (Ctrl+O) tells the kind from the heading.
        QAction* any = w->findChild<QAction*>("OpenArchiveFile1");
        // QKeySequence::Open is the platform's standard open shortcut.
        QCOMPARE(any->shortcut(), QKeySequence(QKeySequence::Open));
        f.prompts.answerFile(events);
        any->trigger();
        QCOMPARE(w->openFile()->kind(), FileKind::Events);
        QCOMPARE(w->currentView()->objectName(), QString("FRMplikzdarzinfo"));
        // The four commands start where the last file of their kind came from.
        f.prompts.answerFile(hourly);
        w->sum_sred_1Click();
        QCOMPARE(f.prompts.last().folder, QString("."));  // none of this kind yet
        QCOMPARE(w->openFile()->kind(), FileKind::Hourly);
        // Cancelled opens below exist only to read the folder each dialog starts in.
        f.prompts.answerFile(QString());
        w->zdarzenia1Click();
        // The events command starts in "a", where the last events file came from, even though an
        // hourly file is open now.
        QCOMPARE(f.prompts.last().folder, f.home.filePath("a"));
        f.prompts.answerFile(QString());
        any->trigger();
        // The generic command starts in "b", the folder of the last file opened of any kind.
        QCOMPARE(f.prompts.last().folder, f.home.filePath("b"));
        // "Recent files": newest first, and each opens as its kind.
        emit w->recentMenu()->aboutToShow();
        // Recent1 is the newest file, hourly, and its "&1 " prefix gives it the number key;
        // Recent2 is the events file opened before it.
        QCOMPARE(w->recentMenu()->findChild<QAction*>("Recent1")->text(), "&1 " + hourly);
        w->recentMenu()->findChild<QAction*>("Recent2")->trigger();
        QCOMPARE(w->openFile()->kind(), FileKind::Events);
        QCOMPARE(w->openFile()->path, events);
        // Another user has a list of their own.
        auto other = window("OPERATOR");
        emit other->recentMenu()->aboutToShow();
        // A window for another user has no Recent1 entry, because the list is kept per user.
        QVERIFY(!other->recentMenu()->findChild<QAction*>("Recent1"));
        // A file dropped on the window opens as its kind.
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(hourly)});
        // The enter event has to be accepted before a drop is delivered; the drop then opens the
        // hourly file by its heading.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(w.get(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.get(), &drop);
        QCOMPARE(w->openFile()->kind(), FileKind::Hourly);
        // Not while something covers the work area without the main menu (a print preview):
        // the file it works on stays.
        w->showMenu(false);
        QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton,
                                Qt::NoModifier);
        QApplication::sendEvent(w.get(), &refused);
        QVERIFY(!refused.isAccepted());
        // The URL is switched to the events file, so any drop that got through would change the
        // open kind and fail the compare.
        data.setUrls({QUrl::fromLocalFile(events)});
        QDropEvent ignored(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.get(), &ignored);
        QCOMPARE(w->openFile()->kind(), FileKind::Hourly);
        // The main menu is restored before the end check.
        w->showMenu(true);
        QVERIFY(f.prompts.allAnswered());
    }

    void adminLearnsTheLettersOfADevicesFileAndOpensIt() {
        UiFixture f;
        auto w = window("ADMIN");
        // A 300-record main archive whose records carry these letters.
        FixtureSpec spec = UiFixture::spec(FileKind::Main, 300);
        spec.letters = "QWERTYUIOPASDFGH";
        const QString device = f.write("device.txt", spec);
        f.prompts.answerFile(device);
        // Yes answers the question that offers to learn the file's letters.
        f.prompts.answerMessage(Prompts::Yes);
        w->danezarchiwum1Click();
        QVERIFY(f.prompts.last().text.endsWith(TFG::learnQuestion()));
        QVERIFY(w->openFile());  // opened again with the letters learned
        // The learned letters are written under [Program] CodeLetters in K417-RP.cfg in the
        // fixture's home folder.
        QCOMPARE(IniFile(f.home.filePath("K417-RP.cfg")).readString("Program", "CodeLetters", ""),
                 QString("QWERTYUIOPASDFGH"));
        QCOMPARE(w->openFile()->letters.letters(), QByteArray("QWERTYUIOPASDFGH"));
        // A selection's result written from it opens with its letters, whatever the setting
        // says by then.
        QString why;
        // The setting is changed to kCodeLetters, and a copy of the device file is then reopened
        // through replaceOpenFile.
        QVERIFY(CodeLetters::save(kCodeLetters, &why));
        QVERIFY(QFile::copy(device, f.home.filePath("sorted.txt")));
        w->replaceOpenFile(f.home.filePath("sorted.txt"));
        QVERIFY(w->openFile());
        // The reopened copy still reads with the device's letters and not with the changed
        // setting.
        QCOMPARE(w->openFile()->letters.letters(), QByteArray("QWERTYUIOPASDFGH"));
        // The learned letters are saved back before the damaged-heading step.
        QVERIFY(CodeLetters::save("QWERTYUIOPASDFGH", &why));
        // A damaged heading over records of the letters in use: learning changes nothing, so
        // it is said once, not asked again and again.
        FixtureSpec damaged = UiFixture::spec(FileKind::Main, 300);
        // The records use the letters already learned, so the Yes to learning is followed by one
        // Ok for the message that comes next.
        damaged.headingFault = 9;
        damaged.letters = "QWERTYUIOPASDFGH";
        f.prompts.answerFile(f.write("damaged.txt", damaged));
        f.prompts.answerMessage(Prompts::Yes);
        f.prompts.answerMessage(Prompts::Ok);
        w->danezarchiwum1Click();
        QCOMPARE(f.prompts.last().text, QString("The file's records carry the code letters "
                                                "already in use:\nits heading itself is damaged."));
        // A damaged heading still leaves no file open, even after the offer to learn was accepted.
        QVERIFY(!w->openFile());
        QVERIFY(f.prompts.allAnswered());
    }

    void aBadFileLeavesNoFileOpen() {
        UiFixture f;
        auto w = window("ADMIN");
        // A main archive is open first, so the checks below show that a failed open also closes
        // what was open.
        open(*w, f, FileKind::Main, UiFixture::spec(FileKind::Main, 3));
        QVERIFY(w->openFile());
        FixtureSpec bad = UiFixture::spec(FileKind::Events, 3);
        bad.headingFault = 9;
        f.prompts.answerFile(f.write("bad.txt", bad));
        // No declines the offer to learn the letters.
        f.prompts.answerMessage(Prompts::No);
        w->zdarzenia1Click();
        // ADMIN is offered to learn the letters from the file; "No" leaves it closed.
        QCOMPARE(f.prompts.last().text,
                 QString("INVALID CRC2 code word in heading.\n\n") + TFG::learnQuestion());
        QCOMPARE(f.prompts.last().caption, QString("EVENT LOG FILE ERROR !!!"));
        QCOMPARE(f.prompts.last().icon, Prompts::Icon::Error);
        QVERIFY(!w->openFile());
        // Neither a file nor a view is left after the refusal, and the status panel goes back to
        // its no-file text.
        QVERIFY(!w->currentView());
        QCOMPARE(w->fileStatus()->panelText(1), QString("(no data file open)"));

        // A main archive chosen with the hourly command.
        f.prompts.answerFile(f.write("m.txt", UiFixture::spec(FileKind::Main, 2)));
        f.prompts.answerMessage(Prompts::Ok);
        w->sum_sred_1Click();
        QCOMPARE(f.prompts.last().text, QString("UNRECOGNIZED format of hourly archive file."));
        QCOMPARE(f.prompts.last().caption, QString("HOURLY ARCHIVE FILE ERROR!!!"));
        QVERIFY(!w->openFile());

        // A file that cannot be read at all.
        f.prompts.answerFile(f.home.filePath("missing.txt"));
        f.prompts.answerMessage(Prompts::Ok);
        w->danezarchiwum1Click();
        QCOMPARE(f.prompts.last().text,
                 QString("EMPTY or INVALID main archive file.\nChoose correct main archive file "
                         "to open."));
        QVERIFY(!w->openFile());
        QVERIFY(f.prompts.allAnswered());
    }

    void cancellingTheOpenDialogChangesNothing() {
        UiFixture f;
        auto w = window("ADMIN");
        open(*w, f, FileKind::Hourly, UiFixture::spec(FileKind::Hourly, 3));
        ArchiveFile* file = w->openFile();
        QWidget* view = w->currentView();
        // An empty answer cancels the dialog that czynnosci1Click shows.
        f.prompts.answerFile(QString());
        w->czynnosci1Click();
        QCOMPARE(f.prompts.last().text, QString("Choose data file to work"));
        // Listed with the text files: what a stopped device read kept (FILE.txt.part).
        QCOMPARE(f.prompts.last().filter, QString("Text files (*.txt *.part);;All files (*.*)"));
        // The same pointers as before the cancel, so nothing was reopened or rebuilt.
        QCOMPARE(w->openFile(), file);
        QCOMPARE(w->currentView(), view);
    }

    void reportsOpenTheGraphSelectionOfTheKind() {
        UiFixture f;
        auto w = window("ADMIN");
        open(*w, f, FileKind::Main, UiFixture::spec(FileKind::Main, 3));
        w->MM_WykresidaneClick();
        // The reports command opens a different selection view for main and hourly files.
        QCOMPARE(w->currentView()->objectName(), QString("FRMnawykres"));
        open(*w, f, FileKind::Hourly, UiFixture::spec(FileKind::Hourly, 3));
        w->MM_WykresidaneClick();
        QCOMPARE(w->currentView()->objectName(), QString("FRMnawykresSS"));
        auto* list = w->currentView()->findChild<QListWidget*>("L_kan_dost");
        // The first available channel is selected and moved across with Bkan_wybrane, and Bstart
        // then draws the graph.
        list->item(0)->setSelected(true);
        QTest::mouseClick(w->currentView()->findChild<QPushButton*>("Bkan_wybrane"),
                          Qt::LeftButton);
        QTest::mouseClick(w->currentView()->findChild<QPushButton*>("Bstart"), Qt::LeftButton);
        // The graph's menu stands in for the main menu until Return.
        auto* graphMenu = w->findChild<QMenuBar*>("MMwykresSS");
        QVERIFY(graphMenu && graphMenu->isVisible());
        QVERIFY(!w->findChild<QMenuBar*>("MM1")->isVisible());
        // WKRpowrfiltr goes back to the selection and shows MM1 again.
        graphMenu->findChild<QAction*>("WKRpowrfiltr")->trigger();
        QVERIFY(w->findChild<QMenuBar*>("MM1")->isVisible());
        UiFixture::shot(w.get(), "graph-selection");
    }

    // A view's menu is the main window's while it shows, stays out of sight while the view
    // waits, and goes with its view; a window that goes takes every menu with it.
    void viewMenusGoWithTheirViews() {
        UiFixture f;
        auto w = window("ADMIN");
        // The window has to be active for the Alt+D key clicks below to reach shortcuts.
        QVERIFY(activate(*w));
        open(*w, f, FileKind::Main, UiFixture::spec(FileKind::Main, 3));
        // Opens the reports view, starts a graph on the first channel and returns its menu bar
        // through a QPointer. The QPointer becomes null once the bar is deleted, which is how the
        // test sees a menu going away.
        auto showGraph = [&] {
            w->MM_WykresidaneClick();
            w->currentView()->findChild<QListWidget*>("L_kan_dost")->item(0)->setSelected(true);
            QTest::mouseClick(w->currentView()->findChild<QPushButton*>("Bkan_wybrane"),
                              Qt::LeftButton);
            QTest::mouseClick(w->currentView()->findChild<QPushButton*>("Bstart"), Qt::LeftButton);
            return QPointer<QMenuBar>(w->findChild<QMenuBar*>("MMwykres"));
        };
        QPointer<QMenuBar> first = showGraph();
        QVERIFY(first && first->isVisible());
        QVERIFY(w->isAncestorOf(first));
        first->findChild<QAction*>("WKRpowrfiltr")->trigger();
        // Going back hides the graph's menu but does not delete it.
        QVERIFY(first && !first->isVisible());
        QVERIFY(w->findChild<QMenuBar*>("MM1")->isVisible());
        // Its keys rest with it: Alt+D is the graph's "Data table".
        QSignalSpy table(first->findChild<QAction*>("Tabeladanych1"), &QAction::triggered);
        QTest::keyClick(w.get(), Qt::Key_D, Qt::AltModifier);
        // While the menu is hidden, Alt+D does not fire it.
        QCOMPARE(table.count(), 0);
        // The same view shows its graph again with the same menu.
        QTest::mouseClick(w->currentView()->findChild<QPushButton*>("Bstart"), Qt::LeftButton);
        QVERIFY(first && first->isVisible());
        // Showing the graph again reuses the same bar; no second MMwykres is created.
        QCOMPARE(w->findChildren<QMenuBar*>("MMwykres").size(), 1);
        QTest::keyClick(w.get(), Qt::Key_D, Qt::AltModifier);
        // The shortcut goes through the event loop, so the test waits until the count reaches one;
        // the TD widget then exists.
        QTRY_COMPARE(table.count(), 1);
        QVERIFY(w->findChild<QWidget*>("TD"));
        // Another view: the graph's view goes, and its menu with it.
        w->Ustawieniaprogramu1Click();
        QVERIFY(first.isNull());
        QVERIFY(w->findChild<QMenuBar*>("MM1")->isVisible());
        QPointer<QMenuBar> second = showGraph();
        QVERIFY(second && second->isVisible());
        QTest::keyClick(w.get(), Qt::Key_D, Qt::AltModifier);
        QTRY_VERIFY(w->findChild<QWidget*>("TD"));
        // Destroying the window deletes the second graph's menu bar as well.
        w.reset();
        QVERIFY(second.isNull());
    }

    void selectionItemsNeedAnArchive() {
        UiFixture f;
        auto w = window("ADMIN");
        // An events file opens its information view first.
        open(*w, f, FileKind::Events, UiFixture::spec(FileKind::Events, 3));
        QVERIFY(w->currentView());
        // Sorting is not run on an events file: the view goes away but the file stays open.
        w->findChild<QAction*>("Sortujwedugczasu1")->trigger();
        QVERIFY(!w->currentView());
        QVERIFY(w->openFile());
    }

    void logoutAndAbout() {
        UiFixture f;
        auto w = window("ADMIN");
        open(*w, f, FileKind::Main, UiFixture::spec(FileKind::Main, 3));
        // The next logout's login runner returns a non-admin user.
        w->setLoginRunner([](QWidget*) { return QString("Jan"); });
        w->Wylogujuzytkownik1Click();
        // Logging out closes the file and its view, and the new user takes over the logout text
        // and the rights.
        QVERIFY(!w->openFile());
        QVERIFY(!w->currentView());
        QCOMPARE(w->loggedUser(), QString("Jan"));
        QCOMPARE(w->findChild<QAction*>("Wylogujuzytkownik1")->text(), QString("Logout: Jan"));
        QVERIFY(!w->findChild<QAction*>("Ustawieniaprogramu1")->isVisible());
        QVERIFY(!w->terminated());

        // A login that returns an empty name ends the program instead of continuing.
        w->setLoginRunner([](QWidget*) { return QString(); });
        w->Wylogujuzytkownik1Click();
        QVERIFY(w->terminated());

        auto about = window("ADMIN");
        // A zero timer fires once the About box's modal loop is running inside Oprogramie1Click; a
        // failing QVERIFY here returns only from the lambda.
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            QVERIFY(box);
            QCOMPARE(box->windowTitle(), QString("About software"));
            auto* version = box->findChild<QLabel*>("Lwersja");
            QCOMPARE(version->text(), QString("K417-RP   v1.00"));
            auto* panel = version->parentWidget();
            // The version label must be centred in its parent to within one pixel; for example, a
            // 300-wide panel and a 100-wide label need x between 99 and 101.
            QVERIFY(qAbs(version->x() - (panel->width() - version->width()) / 2) <= 1);
            UiFixture::shot(box, "about");
            // Closing the box lets Oprogramie1Click return.
            box->close();
        });
        about->Oprogramie1Click();
    }

    void exchangeFilesReadStopAtTheEnd() {
        UiFixture f;
        const QString dane = f.home.filePath("dane.dat");
        const QString sumatory = f.home.filePath("sumatory.dat");
        { auto w = window("ADMIN"); }
        QVERIFY(!QFile::exists(dane));
        QVERIFY(!QFile::exists(sumatory));
        QFile d(dane);
        QVERIFY(d.open(QIODevice::WriteOnly));
        // When dane.dat exists, a window's lifetime replaces its contents with "STOP", and
        // sumatory.dat is still not created.
        d.write("12,5;13,0;old readings");
        d.close();
        { auto w = window("ADMIN"); }
        QVERIFY(d.open(QIODevice::ReadOnly));
        QCOMPARE(d.readAll(), QByteArray("STOP"));
        QVERIFY(!QFile::exists(sumatory));
    }
};

// QTEST_MAIN builds the application object and runs every private slot; the moc include is needed
// because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
