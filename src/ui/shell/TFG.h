#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>

#include "archive/FileKind.h"
#include "shell/OpenFileHost.h"

class QAction;
class QMenu;
class QMenuBar;
class QStackedWidget;
class QVBoxLayout;

namespace k417 {

class ArchiveFile;
class StatusBar;

// The main window: the logged user, the one open file, one view at a time in the client
// area, and every function in the main menu.
class TFG : public QMainWindow, public OpenFileHost {
    Q_OBJECT
  public:
    // The views the menu opens; createView() is the one place that builds them.
    enum class ViewId {
        Settings,
        Information,
        Check,
        EldestYoungest,
        SortByTime,
        DateToDate,
        ValueSelection,
        Minima,
        Maxima,
        Averages,
        Reports,
        Combine,
        Transmission,
        LogPrint,
    };
    // Runs a login; returns the user's name, or an empty text when the login was abandoned.
    using LoginRunner = std::function<QString(QWidget* parent)>;

    explicit TFG(QWidget* parent = nullptr);
    ~TFG() override;

    // Logs a user in; false when the login was abandoned and the program must end.
    bool start();
    void setLoginRunner(LoginRunner runner) { login_ = std::move(runner); }

    QString loggedUser() const override { return loggedUser_; }
    // Only ADMIN sees the program settings (and learns code letters there).
    bool admin() const { return loggedUser_ == QLatin1String("ADMIN"); }
    // What the keys do, shown by F1.
    static QString keysText();
    static QString learnQuestion() {
        return QStringLiteral(
            "Learn code letters from this file and open it again?\n(\"Program settings...\" > "
            "\"Code letters...\" keeps them.)");
    }
    void installMenu(QMenuBar* menu) override;
    void restoreMainMenu() override;
    void showMenu(bool shown) override;
    ArchiveFile* openFile() const override { return file_.get(); }
    void replaceOpenFile(const QString& path) override;
    QWidget* currentView() const { return view_; }
    StatusBar* fileStatus() const { return SBplik_; }
    // True once the program was asked to end (Exit, or a login abandoned at logout).
    bool terminated() const { return terminated_; }

    void Ustawieniaprogramu1Click();
    void Wylogujuzytkownik1Click();
    void Zakoczprogram1Click();
    void danezarchiwum1Click() { openFileOfKind(FileKind::Main); }
    void sum_sred_1Click() { openFileOfKind(FileKind::Hourly); }
    void zdarzenia1Click() { openFileOfKind(FileKind::Events); }
    void czynnosci1Click() { openFileOfKind(FileKind::Auth); }
    // "Open archive file...": a file of any of the four kinds, opened as the kind its heading
    // names; also a file dropped on the window, and the entries of "Recent files".
    void openAnyFile();
    void openDetected(const QString& path, FileKind fallback = FileKind::Main);
    QMenu* recentMenu() const { return recent_; }
    void Polacz_plikiClick();
    void Informacjeopliku1Click();
    void kontrola_plikuClick();
    void Selekcja1Click();
    void selectionItem(ViewId id, const QString& item);
    void minmaxrednie1Click();
    void periodItem(ViewId id, const QString& item);
    void MM_WykresidaneClick();
    void OdczytRS4851Click();
    void Oprogramie1Click();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void buildMenu();
    QAction* item(QMenu* menu, const QString& caption, const QString& name, void (TFG::*handler)());
    void applyUser(const QString& user);
    void showFullSize();
    void openFileOfKind(FileKind kind);
    void openPath(FileKind kind, const QString& path);
    // Learns the code letters from the file and keeps them; false (and told) when it cannot.
    bool learnLetters(const QString& path);
    bool dropsOpen() const;
    void fillRecent();
    void closeFile();
    void destroyView();
    void showView(QWidget* view);
    void openView(ViewId id, const QString& item = QString());
    QWidget* createView(ViewId id, const QString& item);
    // No file: the message, and true.
    bool refuseWithoutFile();
    void terminate();
    // "STOP" in the exchange files that exist, each written aside and renamed; a failure is
    // reported.
    void writeStopFiles(bool ask);

    LoginRunner login_;
    QString loggedUser_;
    std::unique_ptr<ArchiveFile> file_;
    QWidget* view_ = nullptr;
    QStackedWidget* menus_ = nullptr;
    QMenuBar* MM1_ = nullptr;
    QMenu* recent_ = nullptr;
    QWidget* client_;
    QVBoxLayout* clientLayout_;
    StatusBar* SBplik_;
    StatusBar* SBinfo_;
    QAction* settingsItem_ = nullptr;
    QAction* settingsSeparator_ = nullptr;
    QAction* logoutItem_ = nullptr;
    bool terminated_ = false;
};

}  // namespace k417
