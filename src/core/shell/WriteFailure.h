#pragma once

#include <QFileInfo>
#include <QString>

namespace k417 {

// The program's message for a write that failed: the file's name and the system's reason.
struct WriteFailure {
    static QString message(const QString& path, const QString& reason) {
        return QStringLiteral("Data cannot be written to file:\n") + QFileInfo(path).fileName() +
               QStringLiteral("\n") + reason;
    }
};

}  // namespace k417
