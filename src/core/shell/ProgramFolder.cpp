#include "shell/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace k417 {

QString ProgramFolder::resolve(const QString& fromCommandLine) {
    if (!fromCommandLine.isEmpty()) {
        return QDir(fromCommandLine).absolutePath();
    }
    const QString env = qEnvironmentVariable("K417RP_HOME");
    if (!env.isEmpty()) {
        return QDir(env).absolutePath();
    }
    const QString beside =
        QCoreApplication::instance()
            ? QCoreApplication::applicationDirPath()
            : QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
    // Installed where the user cannot write (/usr/bin): the user's own data folder.
    if (QFileInfo(beside).isWritable()) {
        return beside;
    }
    // The application data folder of the program by its own name, one for the desktop
    // program and the command line alike (~/.local/share/K417-RP).
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
        QStringLiteral("/K417-RP");
    QDir().mkpath(folder);
    return folder;
}

QString& ProgramFolder::current() {
    static QString folder;
    return folder;
}

void ProgramFolder::set(const QString& folder) {
    current() = folder;
}

QString ProgramFolder::path() {
    if (current().isEmpty()) {
        current() = resolve(QString());
    }
    return current();
}

QString ProgramFolder::file(const QString& name) {
    return QDir(path()).filePath(name);
}

}  // namespace k417
