#include "shell/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace k417 {

QString ProgramFolder::resolve(const QString& fromCommandLine) {
    if (!fromCommandLine.isEmpty()) {
        return QDir(fromCommandLine).absolutePath();
    }
    const QString env = qEnvironmentVariable("K417RP_HOME");
    if (!env.isEmpty()) {
        return QDir(env).absolutePath();
    }
    if (QCoreApplication::instance()) {
        return QCoreApplication::applicationDirPath();
    }
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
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
