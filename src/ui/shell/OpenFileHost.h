#pragma once

#include <QString>

class QMenuBar;

namespace k417 {

class ArchiveFile;

// What a selection panel needs of the main window: the open file, read when the panel
// runs, and its replacement by the file the panel wrote.
class OpenFileHost {
  public:
    virtual ~OpenFileHost() = default;
    virtual ArchiveFile* openFile() const = 0;
    // Opens the written file in place of the open one, as the open command does.
    virtual void replaceOpenFile(const QString& path) = 0;
    // The logged user, whose settings the graphs read and write.
    virtual QString loggedUser() const { return QString(); }
    // A view's own menu in place of the main menu, and back. The host takes the menu into its
    // own widgets, so it goes with the main window; a view that goes first deletes its menu
    // (held by QPointer), which takes it out of the host's.
    virtual void installMenu(QMenuBar* menu) { (void)menu; }
    virtual void restoreMainMenu() {}
    // A device read removes the menu while it runs and gives it back at its end.
    virtual void showMenu(bool shown) { (void)shown; }
};

}  // namespace k417
