#pragma once

#include <QList>
#include <QMenuBar>
#include <QString>

#include "shell/OpenFileHost.h"

namespace k417::test {

// The main window as the device panels see it: the logged user and the menu shown or not.
struct DeviceHost : OpenFileHost {
    QString user = QStringLiteral("ADMIN");
    QWidget* menu = nullptr;
    ArchiveFile* openFile() const override { return nullptr; }
    void replaceOpenFile(const QString&) override {}
    QString loggedUser() const override { return user; }
    void installMenu(QMenuBar* m) override { menu = m; }
    void restoreMainMenu() override { menu = nullptr; }
    QList<bool> menuShown;
    void showMenu(bool shown) override { menuShown << shown; }
};

}  // namespace k417::test
