/*
 * The main window logs a user in, keeps at most one open archive file (file_) and one view in the
 * client area (view_), and routes each menu entry to a view. Menu handlers check the open file's
 * kind; openView then deletes the old view, createView builds the new one on the file, and
 * showView places it. openPath opens a chosen file: it drops the view and file, opens with the
 * code letters in use, reports heading errors (letting ADMIN learn letters), remembers the file
 * and shows its information. The window also serves as the views' OpenFileHost and swaps their
 * menu bars in a stack.
 */
#include "shell/TFG.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStackedWidget>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <cstdio>

#include "archive/CLSplik.h"
#include "archive/CLSplikczynn.h"
#include "archive/CLSpliksumsred.h"
#include "archive/CLSplikzdarz.h"
#include "archive/CheckView.h"
#include "archive/CodeLetters.h"
#include "archive/FileKindProbe.h"
#include "archive/HeadingMessages.h"
#include "archive/TFRMkontrola.h"
#include "archive/TFRMkontrolaCZ.h"
#include "archive/TFRMkontrolaZD.h"
#include "archive/TFRMplikczynninfo.h"
#include "archive/TFRMplikinfo.h"
#include "archive/TFRMpliksumsredinfo.h"
#include "archive/TFRMplikzdarzinfo.h"
#include "archive/TFRMsumsredkontrola.h"
#include "graphs/TFRMnawykres.h"
#include "graphs/TFRMnawykresSS.h"
#include "link/TFRMrsodczyt.h"
#include "readings/ExchangeFile.h"
#include "reports/ReportContent.h"
#include "reports/ReportDocument.h"
#include "reports/TFREP.h"
#include "selection/TFRMdatatodata.h"
#include "selection/TFRMmaksima.h"
#include "selection/TFRMminima.h"
#include "selection/TFRMoldnew.h"
#include "selection/TFRMplikpolacz.h"
#include "selection/TFRMsortczas.h"
#include "selection/TFRMsortwartosci.h"
#include "selection/TFRMsrednie.h"
#include "shell/Form.h"
#include "shell/Mnemonics.h"
#include "shell/ProgramFolder.h"
#include "shell/Prompts.h"
#include "shell/RecentFiles.h"
#include "shell/StatusBar.h"
#include "shell/TAboutBox.h"
#include "shell/TFRMustawprog.h"
#include "shell/TFlog.h"
#include "shell/UsersFile.h"
#include "shell/WriteFailure.h"

namespace k417 {

namespace {

// Shared by refuseWithoutFile and the Selection and min/max menus.
const char kNoFile[] = "There is no data file open.\nOpen file and then start function.";

// Runs the modal login dialog; a rejected dialog gives an empty user, which start() and logout
// take as the end of the program.
QString defaultLogin(QWidget* parent) {
    TFlog login(parent);
    return login.exec() == QDialog::Accepted ? login.loggedUser() : QString();
}

}  // namespace

// login_ begins as defaultLogin; start() and the logout entry call it with no parent, so the login
// dialog is not tied to the window.
TFG::TFG(QWidget* parent) : QMainWindow(parent), login_(defaultLogin) {
    setObjectName(QStringLiteral("FG"));
    setWindowTitle(QStringLiteral("K417-RP"));
    // Qt derives the application display name from this when none is set, and QtPrompts uses that
    // name for boxes without a caption.
    QCoreApplication::setApplicationName(QStringLiteral("K417-RP v1.00"));
    setMinimumSize(752, 555);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The file bar above the work area: a 115 px caption panel and a stretching panel with the
    // open file's name.
    SBplik_ = new StatusBar(QStringLiteral("SBplik"), {115, 0}, central);
    SBplik_->setPanelText(0, QStringLiteral("Current archive file: "));
    SBplik_->setPanelText(1, QStringLiteral("(No data file open)"));
    layout->addWidget(SBplik_);
    // client_ is the parent and layout for the one view shown at a time; createView parents each
    // view to it.
    client_ = new QWidget(central);
    client_->setObjectName(QStringLiteral("client"));
    clientLayout_ = new QVBoxLayout(client_);
    clientLayout_->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(client_, 1);
    SBinfo_ = new StatusBar(QStringLiteral("SBinfo"), {80, 0}, central);
    SBinfo_->setColor(Qt::white);
    SBinfo_->setPanelText(0, QStringLiteral(" Logged user "));
    SBinfo_->setPanelText(1, QStringLiteral("{user}"));
    // Both panels get bold black text on the white bar, whatever text colour the style gives.
    for (int i = 0; i < 2; ++i) {
        QFont bold = SBinfo_->panel(i)->font();
        bold.setBold(true);
        SBinfo_->panel(i)->setFont(bold);
        SBinfo_->panel(i)->setStyleSheet(QStringLiteral("color: black"));
    }
    SBinfo_->panel(0)->setFrameStyle(QFrame::NoFrame);
    layout->addWidget(SBinfo_);
    setCentralWidget(central);
    setAcceptDrops(true);  // a file dropped on the window opens as its kind
    buildMenu();
}

TFG::~TFG() {
    // ask is false here, so a write failure goes to stderr; the view is deleted before the file it
    // was given.
    writeStopFiles(false);
    destroyView();
    closeFile();
}

// Adds an entry to the menu and connects it to a TFG slot taking no arguments; the object name
// identifies the entry.
QAction* TFG::item(QMenu* menu, const QString& caption, const QString& name,
                   void (TFG::*handler)()) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, handler);
    return a;
}

void TFG::buildMenu() {
    // The menu widget is a stack whose first page is the main bar; installMenu adds a view's bar
    // as a further page, and hiding the stack hides whichever bar is current.
    menus_ = new QStackedWidget(this);
    MM1_ = new QMenuBar(menus_);
    menus_->addWidget(MM1_);
    setMenuWidget(menus_);
    QMenuBar* bar = MM1_;
    bar->setObjectName(QStringLiteral("MM1"));

    QMenu* program = bar->addMenu(QStringLiteral(" &Program "));
    program->setObjectName(QStringLiteral("Program1"));
    // applyUser hides this entry, together with the separator after it, for every user but ADMIN.
    settingsItem_ = item(program, QStringLiteral("Program settings..."),
                         QStringLiteral("Ustawieniaprogramu1"), &TFG::Ustawieniaprogramu1Click);
    settingsSeparator_ = program->addSeparator();
    settingsSeparator_->setObjectName(QStringLiteral("N1"));
    // The placeholder text is replaced by applyUser at each login.
    logoutItem_ = item(program, QStringLiteral("Log out {user}"),
                       QStringLiteral("Wylogujuzytkownik1"), &TFG::Wylogujuzytkownik1Click);
    item(program, QStringLiteral("Exit"), QStringLiteral("Zakoczprogram1"),
         &TFG::Zakoczprogram1Click);

    QMenu* files = bar->addMenu(QStringLiteral(" &Files "));
    files->setObjectName(QStringLiteral("Pliki1"));
    QAction* any = item(files, QStringLiteral("Open archive file..."),
                        QStringLiteral("OpenArchiveFile1"), &TFG::openAnyFile);
    any->setShortcut(QKeySequence::Open);
    item(files, QStringLiteral("Open main archive file..."), QStringLiteral("danezarchiwum1"),
         &TFG::danezarchiwum1Click);
    item(files, QStringLiteral("Open hourly archive file..."), QStringLiteral("sum_sred_1"),
         &TFG::sum_sred_1Click);
    item(files, QStringLiteral("Open event log file..."), QStringLiteral("zdarzenia1"),
         &TFG::zdarzenia1Click);
    item(files, QStringLiteral("Open authorization log file..."), QStringLiteral("czynnosci1"),
         &TFG::czynnosci1Click);
    recent_ = files->addMenu(QStringLiteral("Recent files"));
    recent_->setObjectName(QStringLiteral("RecentFiles1"));
    // fillRecent rebuilds the list from the logged user's recent files each time the submenu
    // opens.
    connect(recent_, &QMenu::aboutToShow, this, &TFG::fillRecent);
    files->addSeparator();
    item(files, QStringLiteral("Combine data files..."), QStringLiteral("Polacz_pliki"),
         &TFG::Polacz_plikiClick);
    files->addSeparator();
    item(files, QStringLiteral("Information about file..."), QStringLiteral("Informacjeopliku1"),
         &TFG::Informacjeopliku1Click);
    item(files, QStringLiteral("Check data in file..."), QStringLiteral("kontrola_pliku"),
         &TFG::kontrola_plikuClick);

    QMenu* selection = bar->addMenu(QStringLiteral("&Selection"));
    selection->setObjectName(QStringLiteral("Selekcja1"));
    // Opening the Selection menu without a suitable file shows a message first; the entries still
    // appear, so selectionItem checks the file again.
    connect(selection, &QMenu::aboutToShow, this, &TFG::Selekcja1Click);
    // The four value entries share one ViewId; only the object name passed as item differs between
    // them.
    auto selectionAction = [&](const QString& caption, const QString& name, ViewId id) {
        QAction* a = selection->addAction(caption);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, [this, id, name] { selectionItem(id, name); });
    };
    selectionAction(QStringLiteral("Find the eldest and the youngest..."),
                    QStringLiteral("Wyszukajnajstarszyinajmodszy1"), ViewId::EldestYoungest);
    selectionAction(QStringLiteral("Sort by time..."), QStringLiteral("Sortujwedugczasu1"),
                    ViewId::SortByTime);
    selection->addSeparator();
    selectionAction(QStringLiteral("Find from date to date..."),
                    QStringLiteral("Wyszukajoddatydodaty1"), ViewId::DateToDate);
    selection->addSeparator();
    selectionAction(QStringLiteral("Find less then..."), QStringLiteral("MM_mniejsze"),
                    ViewId::ValueSelection);
    selectionAction(QStringLiteral("Find from range..."), QStringLiteral("MM_przedzial"),
                    ViewId::ValueSelection);
    selectionAction(QStringLiteral("Find outside range..."), QStringLiteral("MM_poza_przedzial"),
                    ViewId::ValueSelection);
    selectionAction(QStringLiteral("Find greater than..."), QStringLiteral("MM_wieksze"),
                    ViewId::ValueSelection);

    QMenu* period = bar->addMenu(QStringLiteral(" &min/max/average "));
    period->setObjectName(QStringLiteral("minmaxrednie1"));
    connect(period, &QMenu::aboutToShow, this, &TFG::minmaxrednie1Click);
    // Three groups by four spans give twelve entries, e.g. Maxima with {"Hourly", "godz"} is named
    // "MAX_godz" and captioned "Hourly maximums..."; a separator goes before each group but the
    // first.
    const struct {
        const char* word;
        const char* prefix;
        ViewId id;
    } groups[] = {{"minimums", "MIN", ViewId::Minima},
                  {"maximums", "MAX", ViewId::Maxima},
                  {"averages", "SRD", ViewId::Averages}};
    const char* const spans[4][2] = {
        {"Minutely", "min"}, {"Hourly", "godz"}, {"Daily", "doba"}, {"Monthly", "mies"}};
    for (const auto& g : groups) {
        if (g.id != ViewId::Minima) {
            period->addSeparator();
        }
        for (const auto& s : spans) {
            const QString name =
                QStringLiteral("%1_%2").arg(QLatin1String(g.prefix), QLatin1String(s[1]));
            QAction* a = period->addAction(
                QStringLiteral("%1 %2...").arg(QLatin1String(s[0]), QLatin1String(g.word)));
            a->setObjectName(name);
            const ViewId id = g.id;
            connect(a, &QAction::triggered, this, [this, id, name] { periodItem(id, name); });
        }
    }

    // These three sit on the bar itself with no drop-down, so a click runs them at once.
    QAction* reports = bar->addAction(QStringLiteral(" &Reports... "));
    reports->setObjectName(QStringLiteral("MM_Wykresidane"));
    connect(reports, &QAction::triggered, this, &TFG::MM_WykresidaneClick);
    QAction* transmission = bar->addAction(QStringLiteral(" &Transmission... "));
    transmission->setObjectName(QStringLiteral("OdczytRS4851"));
    connect(transmission, &QAction::triggered, this, &TFG::OdczytRS4851Click);
    QAction* about = bar->addAction(QStringLiteral(" &About... "));
    about->setObjectName(QStringLiteral("Oprogramie1"));
    connect(about, &QAction::triggered, this, &TFG::Oprogramie1Click);

    // Only drop-down menus get letters this way; the bar's own titles carry theirs in their
    // captions.
    Mnemonics::keepAll(bar);

    // F10: into the menu bar shown now (the main menu or a view's), at its first entry.
    QAction* menuKey = Form::key(this, QStringLiteral("MenuBarKey"), QKeySequence(Qt::Key_F10),
                                 Qt::WindowShortcut);
    connect(menuKey, &QAction::triggered, this, [this] {
        // The current page may be a view's bar; while the stack is hidden, as during a device
        // read, F10 does nothing.
        auto* bar = qobject_cast<QMenuBar*>(menus_->currentWidget());
        if (!bar || !menus_->isVisible()) {
            return;
        }
        // Focus goes to the first entry that is visible, enabled and not a separator; a bar with
        // no such entry is left alone.
        for (QAction* a : bar->actions()) {
            if (a->isVisible() && a->isEnabled() && !a->isSeparator()) {
                bar->setFocus(Qt::ShortcutFocusReason);
                bar->setActiveAction(a);
                return;
            }
        }
    });

    // F1 anywhere in the window: what the keys do.
    QAction* keys =
        Form::key(this, QStringLiteral("KeysHelp"), QKeySequence(Qt::Key_F1), Qt::WindowShortcut);
    connect(keys, &QAction::triggered, this, [this] {
        Prompts::instance().message(this, keysText(), QStringLiteral("Keys"),
                                    Prompts::Icon::Information, Prompts::Ok, Prompts::Ok);
    });
}

// The F1 text is fixed, not built from the shortcuts, so a changed key has to be changed here too.
QString TFG::keysText() {
    return QStringLiteral(
        "Alt+P  Program\n"
        "Alt+F  Files\n"
        "Alt+S  Selection\n"
        "Alt+M  min/max/average\n"
        "Alt+R  Reports...\n"
        "Alt+T  Transmission...\n"
        "Alt+A  About...\n"
        "F10    the menu bar (the main menu or the open view's); arrows move in it,\n"
        "       Enter chooses, Esc leaves; in a view's menu Alt opens its entries too\n"
        "Ctrl+O Open archive file... (any of the four kinds)\n"
        "Ctrl+P print where a print is offered (graph, data table, logs, print preview)\n"
        "Ctrl+S save the data table as CSV; save the code letters\n"
        "Esc    closes a dialog or the print preview\n"
        "F1     this list\n"
        "\n"
        "In the graph:\n"
        "PageUp / PageDown  previous / next screen\n"
        "Home / End         first / last screen\n"
        "+ / -              zoom in / out\n"
        "arrows             move the graph\n"
        "Backspace          back to the view before zooming\n"
        "wheel              zoom the time axis at the mouse (Ctrl+wheel: the Y axis)\n"
        "mouse over chart   every shown value at that time, under the chart");
}

bool TFG::start() {
    // Before login the window gets its minimum size, centred on the primary screen; without a
    // screen it keeps its size and place.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        resize(minimumSize());
        move(screen->availableGeometry().center() - rect().center());
    }
    const QString user = login_(nullptr);
    // A cancelled login ends the program, and false tells the caller that no window was shown.
    if (user.isEmpty()) {
        terminate();
        return false;
    }
    applyUser(user);
    showFullSize();
    return true;
}

void TFG::applyUser(const QString& user) {
    loggedUser_ = user;
    SBinfo_->setPanelText(1, user);
    logoutItem_->setText(QStringLiteral("Logout: ") + user);
    // Only the user equal to UsersFile::kAdmin sees the settings entry and its separator.
    const bool admin = user == QLatin1String(UsersFile::kAdmin);
    settingsItem_->setVisible(admin);
    settingsSeparator_->setVisible(admin);
}

void TFG::terminate() {
    // dropsOpen reads terminated_, so a drop opens no file once exit has been asked for.
    terminated_ = true;
    QCoreApplication::exit(0);
}

void TFG::writeStopFiles(bool ask) {
    // Each exchange file in the program folder is written on its own, so a failure on the first
    // still lets the second be written.
    for (const char* name : {"dane.dat", "sumatory.dat"}) {
        ExchangeFile file(ProgramFolder::file(QLatin1String(name)));
        if (!file.writeStop()) {
            // Once the window is being destroyed, the terminal hears of it.
            if (ask) {
                Prompts::instance().writeFailed(this, file.path(), file.error(),
                                                QStringLiteral("FILE ERROR !!!"));
            } else {
                std::fprintf(stderr, "%s\n",
                             qPrintable(WriteFailure::message(file.path(), file.error())));
            }
        }
    }
}

void TFG::closeEvent(QCloseEvent* event) {
    // Readers of the exchange files learn at once that reading has ended.
    writeStopFiles(true);
    QMainWindow::closeEvent(event);
}

void TFG::closeFile() {
    // Does nothing when no file is open, so the name panel is reset only on a real close.
    if (file_) {
        file_.reset();
        SBplik_->setPanelText(1, QStringLiteral("(no data file open)"));
    }
}

void TFG::destroyView() {
    // The file bar is shown again even when no view was open, undoing what showView did for a
    // device view.
    if (view_) {
        delete view_;
        view_ = nullptr;
    }
    SBplik_->setVisible(true);
}

// Calls destroyView itself, so it works while another view is shown; a null view leaves the area
// empty with the file bar visible, since qobject_cast of null is null.
void TFG::showView(QWidget* view) {
    destroyView();
    // The device functions have no file: the file status bar steps aside meanwhile.
    SBplik_->setVisible(!qobject_cast<TFRMrsodczyt*>(view));
    if (view) {
        view_ = view;
        clientLayout_->addWidget(view);
        view->show();
    }
}

void TFG::openView(ViewId id, const QString& item) {
    if (id == ViewId::LogPrint) {
        // The preview stacks over the log's information view.
        if (QWidget* preview = createView(id, item)) {
            preview->show();
        }
        return;
    }
    // The old view is deleted before the new one is built, so the two never share the client area.
    destroyView();
    showView(createView(id, item));
}

// Information, Check and Reports use file_ without checking it: their menu handlers call
// refuseWithoutFile first, and openPath asks for Information only after file_ is set. Each
// static_cast follows the kind the file reports.
QWidget* TFG::createView(ViewId id, const QString& item) {
    switch (id) {
        case ViewId::Settings:
            return new TFRMustawprog(loggedUser_, client_);
        case ViewId::Information:
            switch (file_->kind()) {
                case FileKind::Main:
                    return new TFRMplikinfo(static_cast<CLSplik&>(*file_), client_);
                case FileKind::Hourly:
                    // For an hourly file the name panel is set from the file's name here.
                    SBplik_->setPanelText(1, file_->name);
                    return new TFRMpliksumsredinfo(static_cast<CLSpliksumsred&>(*file_), client_);
                case FileKind::Events: {
                    auto* v = new TFRMplikzdarzinfo(static_cast<CLSplikzdarz&>(*file_), client_);
                    // The log view's print request opens the preview over it rather than replacing
                    // it.
                    connect(v, &LogInfoView::printRequested, this,
                            [this] { openView(ViewId::LogPrint); });
                    return v;
                }
                case FileKind::Auth: {
                    auto* v = new TFRMplikczynninfo(static_cast<CLSplikczynn&>(*file_), client_);
                    connect(v, &LogInfoView::printRequested, this,
                            [this] { openView(ViewId::LogPrint); });
                    return v;
                }
            }
            // A kind with no case gives no view, which showView treats as an empty area.
            return nullptr;
        case ViewId::Check: {
            CheckView* check = nullptr;
            switch (file_->kind()) {
                case FileKind::Main:
                    check = new TFRMkontrola(static_cast<CLSplik&>(*file_), client_);
                    break;
                case FileKind::Hourly:
                    check = new TFRMsumsredkontrola(static_cast<CLSpliksumsred&>(*file_), client_);
                    break;
                case FileKind::Events:
                    check = new TFRMkontrolaZD(static_cast<CLSplikzdarz&>(*file_), client_);
                    break;
                case FileKind::Auth:
                    check = new TFRMkontrolaCZ(static_cast<CLSplikczynn&>(*file_), client_);
                    break;
            }
            if (check) {
                // The check view gets the code-letter hint suited to the user's rights, and the
                // user's name.
                check->setLettersHint(CodeLetters::hint(admin()));
                check->setUser(loggedUser_);
            }
            return check;
        }
        case ViewId::EldestYoungest:
            return new TFRMoldnew(*this, client_);
        case ViewId::SortByTime:
            return new TFRMsortczas(*this, client_);
        case ViewId::DateToDate:
            return new TFRMdatatodata(*this, client_);
        case ViewId::ValueSelection:
            return new TFRMsortwartosci(*this, item, client_);
        case ViewId::Minima:
            return new TFRMminima(*this, item, client_);
        case ViewId::Maxima:
            return new TFRMmaksima(*this, item, client_);
        case ViewId::Averages:
            return new TFRMsrednie(*this, item, client_);
        case ViewId::Combine:
            return new TFRMplikpolacz(*this, client_);
        case ViewId::Reports:
            // MM_WykresidaneClick refuses log files, so any kind other than hourly is taken as a
            // main archive.
            if (file_->kind() == FileKind::Hourly) {
                return new TFRMnawykresSS(*this, static_cast<CLSpliksumsred&>(*file_), client_);
            }
            return new TFRMnawykres(*this, static_cast<CLSplik&>(*file_), client_);
        case ViewId::Transmission:
            return new TFRMrsodczyt(*this, client_);
        case ViewId::LogPrint: {
            // The preview needs an open event or authorization log; otherwise nothing is created
            // and openView shows nothing.
            if (!file_ || (file_->kind() != FileKind::Events && file_->kind() != FileKind::Auth)) {
                return nullptr;
            }
            const bool events = file_->kind() == FileKind::Events;
            // The content lambda holds the file by pointer and copies of the user and widths;
            // TFREP calls it later with the description text.
            const ArchiveFile* file = file_.get();
            const QString user = loggedUser_;
            // The print takes the columns as wide as the log's list shows them.
            QList<int> widths;
            // widths stays empty when the current view has no table named SGZ.
            if (auto* list =
                    view_ ? view_->findChild<QTableWidget*>(QStringLiteral("SGZ")) : nullptr) {
                for (int c = 0; c < list->columnCount(); ++c) {
                    widths << list->columnWidth(c);
                }
            }
            auto* preview = new TFREP(
                events ? 'Z' : 'C',
                events ? QStringLiteral(" - events log print preview")
                       : QStringLiteral(" - autorization log print preview"),
                [file, events, user, widths](const QString& description) {
                    return ReportContent::logPrint(*file, events, user, description, widths);
                },
                this, client_);
            preview->start();
            return preview;
        }
    }
    return nullptr;
}

// Returns true, after telling the user, when no file is open; callers return on true.
bool TFG::refuseWithoutFile() {
    if (file_) {
        return false;
    }
    Prompts::instance().plain(this, QLatin1String(kNoFile));
    return true;
}

namespace {

// What a stopped or failed device read kept (FILE.txt.part) is listed with the text files.
const char kOpenFilter[] = "Text files (*.txt *.part);;All files (*.*)";

}  // namespace

// Each kind has its own remembered folder, and the chosen path opens as that kind without its
// heading being probed.
void TFG::openFileOfKind(FileKind kind) {
    // The dialog starts where the last file of this kind came from.
    const QString path =
        Prompts::instance().openFileName(this, QStringLiteral("Choose data file to work"),
                                         RecentFiles(loggedUser_).folder(kind, QStringLiteral(".")),
                                         QLatin1String(kOpenFilter), QStringLiteral("txt"));
    if (path.isEmpty()) {
        return;
    }
    openPath(kind, path);
}

// Starts in the folder of the last file of any kind; the kind is then read from the chosen file's
// heading.
void TFG::openAnyFile() {
    const QString path =
        Prompts::instance().openFileName(this, QStringLiteral("Choose data file to work"),
                                         RecentFiles(loggedUser_).anyFolder(QStringLiteral(".")),
                                         QLatin1String(kOpenFilter), QStringLiteral("txt"));
    if (!path.isEmpty()) {
        openDetected(path);
    }
}

void TFG::openDetected(const QString& path, FileKind fallback) {
    // The heading's first line names the kind; a file that names none is read as fallback,
    // whose own message then says what is wrong with it.
    FileKind kind = fallback;
    FileKindProbe::detect(path, kind);
    openPath(kind, path);
}

void TFG::fillRecent() {
    recent_->clear();
    const QList<RecentFiles::Entry> entries = RecentFiles(loggedUser_).entries();
    for (int n = 0; n < entries.size(); ++n) {
        const RecentFiles::Entry e = entries[n];
        QAction* a =
            recent_->addAction(QStringLiteral("&") + QString::number(n + 1) + QLatin1Char(' ') +
                               QString(e.path).replace(QLatin1Char('&'), QStringLiteral("&&")));
        a->setObjectName(QStringLiteral("Recent") + QString::number(n + 1));
        // The entry is copied into the lambda, so the action keeps its path; the stored kind is
        // only the fallback for a heading that names none.
        connect(a, &QAction::triggered, this, [this, e] { openDetected(e.path, e.kind); });
    }
    // An empty list shows a disabled "(none)", so the submenu is never blank.
    if (entries.isEmpty()) {
        recent_->addAction(QStringLiteral("(none)"))->setEnabled(false);
    }
}

bool TFG::dropsOpen() const {
    // Only where the Files menu could open a file: the main menu shown, no print preview,
    // device function or table over the work area.
    return !terminated_ && menus_->isVisible() && menus_->currentWidget() == MM1_;
}

void TFG::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    // Only a single local file is accepted; several files or a remote URL leave the drag refused.
    if (dropsOpen() && urls.size() == 1 && urls.first().isLocalFile()) {
        event->acceptProposedAction();
    }
}

void TFG::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (dropsOpen() && urls.size() == 1 && urls.first().isLocalFile()) {
        event->acceptProposedAction();
        // A dropped file is probed like one from the any-kind open, with the default fallback
        // kind.
        openDetected(urls.first().toLocalFile());
    }
}

// Returns true only when complete letters, differing from those in use, were learned from path and
// saved; each other outcome shows why and returns false, so openPath retries only after a save.
bool TFG::learnLetters(const QString& path) {
    const CodeLetters::Learned learned = CodeLetters::learn({path});
    if (learned.complete() && learned.letters == CodeLetters::load().letters()) {
        // The records agree with the letters in use: it is the heading that is damaged, and
        // learning changes nothing.
        Prompts::instance().message(
            this,
            QStringLiteral("The file's records carry the code letters already in use:\nits "
                           "heading itself is damaged."),
            QStringLiteral("Code letters..."), Prompts::Icon::Warning, Prompts::Ok, Prompts::Ok);
        return false;
    }
    if (!learned.complete()) {
        Prompts::instance().message(
            this,
            QStringLiteral("The code letters cannot be learned from this file alone:\n") +
                learned.report(),
            QStringLiteral("Code letters..."), Prompts::Icon::Warning, Prompts::Ok, Prompts::Ok);
        return false;
    }
    QString why;
    if (!CodeLetters::save(learned.letters, &why)) {
        Prompts::instance().writeFailed(this, ProgramFolder::configFile(), why,
                                        QStringLiteral("FILE ERROR !!!"));
        return false;
    }
    return true;
}

void TFG::openPath(FileKind kind, const QString& path) {
    // The view and the old file are closed before the new one is tried, so a failed open leaves no
    // file open.
    destroyView();
    closeFile();
    int code = 0;
    std::unique_ptr<ArchiveFile> file = FileKindProbe::open(kind, path, CodeLetters::load(), code);
    // The name is shown at once and replaced by "(no data file open)" if the open failed.
    SBplik_->setPanelText(1, QFileInfo(path).fileName());
    if (code != 0) {
        SBplik_->setPanelText(1, QStringLiteral("(no data file open)"));
        // Codes 8 and 9 are treated as code-letter failures; every other code gets only its
        // heading message.
        const bool letters = code == 8 || code == 9;
        if (letters && admin()) {
            // ADMIN may learn the letters from this very file and open it with them.
            const int answer = Prompts::instance().message(
                this,
                HeadingMessages::message(kind, code) + QStringLiteral("\n\n") + learnQuestion(),
                HeadingMessages::caption(kind), Prompts::Icon::Error, Prompts::Yes | Prompts::No,
                Prompts::No);
            // After a save openPath runs again with the newly saved letters; if the same error
            // comes back, the question is asked again.
            if (answer == Prompts::Yes && learnLetters(path)) {
                openPath(kind, path);
            }
            return;
        }
        Prompts::instance().message(
            this,
            HeadingMessages::message(kind, code) +
                (letters ? QStringLiteral("\n\n") + CodeLetters::hint(admin()) : QString()),
            HeadingMessages::caption(kind), Prompts::Icon::Error, Prompts::Ok, Prompts::Ok);
        return;
    }
    // The file is kept before it is remembered, so a failure to write the recent list still leaves
    // it open.
    file_ = std::move(file);
    QString why;
    if (!RecentFiles(loggedUser_).opened(kind, path, &why)) {
        // The file is open; only remembering it failed.
        Prompts::instance().writeFailed(this, ProgramFolder::configFile(), why,
                                        QStringLiteral("FILE ERROR !!!"));
    }
    // Each newly opened file is shown first in its information view.
    openView(ViewId::Information);
}

void TFG::replaceOpenFile(const QString& path) {
    // With no file open, the written file is read as a main archive with the saved letters.
    const FileKind kind = file_ ? file_->kind() : FileKind::Main;
    // The written file carries the code words of the one it came from.
    const CodeAlphabet letters = file_ ? file_->letters : CodeLetters::load();
    // Only the file is closed, and the panel that wrote it stays in view; if the open fails, no
    // file stays open.
    closeFile();
    int code = 0;
    std::unique_ptr<ArchiveFile> file = FileKindProbe::open(kind, path, letters, code);
    if (code != 0) {
        Prompts::instance().message(this, HeadingMessages::message(kind, code),
                                    HeadingMessages::caption(kind), Prompts::Icon::Error,
                                    Prompts::Ok, Prompts::Ok);
        return;
    }
    file_ = std::move(file);
    SBplik_->setPanelText(1, file_->name);
}

void TFG::installMenu(QMenuBar* menu) {
    // A bar is added to the stack and given letters only the first time; later calls just bring it
    // forward.
    if (menus_->indexOf(menu) < 0) {
        menus_->addWidget(menu);
        Mnemonics::keepAll(menu);
    }
    menus_->setCurrentWidget(menu);
}

void TFG::showMenu(bool shown) {
    // Hides or shows the whole stack, whichever bar is current.
    menus_->setVisible(shown);
}

void TFG::restoreMainMenu() {
    // The views' menus stay in the stack, out of sight, until their views delete them.
    menus_->setCurrentWidget(MM1_);
}

void TFG::Ustawieniaprogramu1Click() {
    openView(ViewId::Settings);
}

void TFG::Wylogujuzytkownik1Click() {
    // View and file are closed and the window hidden while the next user logs in; a cancelled
    // login ends the program.
    destroyView();
    closeFile();
    hide();
    const QString user = login_(nullptr);
    if (user.isEmpty()) {
        terminate();
        return;
    }
    applyUser(user);
    showFullSize();
}

// Maximized; the geometry is set too, for desktops without a window manager to maximize.
void TFG::showFullSize() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // The available geometry leaves out the screen's taskbars and panels.
        setGeometry(screen->availableGeometry());
    }
    showMaximized();
}

void TFG::Zakoczprogram1Click() {
    terminate();
}

void TFG::Polacz_plikiClick() {
    if (refuseWithoutFile()) {
        return;
    }
    // Combine opens only for a main archive; every other kind gets its own message and no view.
    switch (file_->kind()) {
        case FileKind::Main:
            openView(ViewId::Combine);
            return;
        case FileKind::Hourly:
            Prompts::instance().plain(this, QStringLiteral("Combine data files function are not "
                                                           "available\nfor HOURLY ARCHIVE file."));
            return;
        case FileKind::Events:
            Prompts::instance().plain(this, QStringLiteral("Combine data files function are not "
                                                           "available\nfor EVENT LOG file."));
            return;
        case FileKind::Auth:
            Prompts::instance().plain(this, QStringLiteral("Combine data files function are not "
                                                           "available\nfor AUTHORIZATION LOG "
                                                           "file."));
            return;
    }
}

void TFG::Informacjeopliku1Click() {
    if (!refuseWithoutFile()) {
        openView(ViewId::Information);
    }
}

void TFG::kontrola_plikuClick() {
    if (!refuseWithoutFile()) {
        openView(ViewId::Check);
    }
}

void TFG::Selekcja1Click() {
    // Only warns; the Selection menu still opens, and its entries check the file again.
    if (!file_) {
        Prompts::instance().plain(this, QLatin1String(kNoFile));
    } else if (file_->kind() == FileKind::Events) {
        Prompts::instance().plain(
            this, QStringLiteral("SELECTION functions are not available\nfor EVENT LOG file.."));
    } else if (file_->kind() == FileKind::Auth) {
        Prompts::instance().plain(this, QStringLiteral("SELECTION functions are not "
                                                       "available\nfor AUTHORIZATION LOG file."));
    }
}

void TFG::selectionItem(ViewId id, const QString& item) {
    if (file_ && (file_->kind() == FileKind::Main || file_->kind() == FileKind::Hourly)) {
        openView(id, item);
    } else {
        // With no suitable file the current view is removed and nothing opens.
        destroyView();
    }
}

void TFG::minmaxrednie1Click() {
    if (!file_) {
        Prompts::instance().plain(this, QLatin1String(kNoFile));
        return;
    }
    // A main archive gives nullptr and no message, so its period entries open their panels.
    const char* what = file_->kind() == FileKind::Hourly   ? "HOURLY ARCHIVE"
                       : file_->kind() == FileKind::Events ? "EVENT LOG"
                       : file_->kind() == FileKind::Auth   ? "AUTHORIZATION LOG"
                                                           : nullptr;
    if (what) {
        Prompts::instance().plain(
            this, QStringLiteral("MIN/MAX/AVERAGE functions are not available\nfor %1 file.")
                      .arg(QLatin1String(what)));
    }
}

void TFG::periodItem(ViewId id, const QString& item) {
    // The entry's object name, e.g. "SRD_doba", is passed to the panel as item.
    openView(id, item);
}

void TFG::MM_WykresidaneClick() {
    if (refuseWithoutFile()) {
        return;
    }
    if (file_->kind() == FileKind::Events) {
        Prompts::instance().plain(
            this, QStringLiteral("GRAPH functions are not available\nfor EVENT LOG file."));
    } else if (file_->kind() == FileKind::Auth) {
        Prompts::instance().plain(
            this, QStringLiteral("GRAPH functions are not available\nfor AUTHORIZATION LOG file."));
    } else {
        openView(ViewId::Reports);
    }
}

// The transmission view needs no open file; showView hides the file bar for it.
void TFG::OdczytRS4851Click() {
    openView(ViewId::Transmission);
}

void TFG::Oprogramie1Click() {
    // The box is modal and is destroyed when this call returns.
    TAboutBox about(this);
    about.exec();
}

}  // namespace k417
