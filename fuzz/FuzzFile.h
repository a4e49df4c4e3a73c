#pragma once

#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QString>

// The readers read files, so each input is written to one scratch file per process.
inline QString fuzzFile(const QByteArray& bytes) {
    static const QString path = QStringLiteral("/tmp/k417-fuzz-%1.txt").arg(::getpid());
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
    return path;
}
