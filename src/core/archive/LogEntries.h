#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace k417 {

// The entries of a log file: every line from line 6 on, whatever the heading says.
class LogEntries {
  public:
    // The entry's ";"-terminated fields, trimmed; the code word after the last ";" is left out.
    static QList<QByteArray> fields(const QByteArray& line);
    // Every entry's fields, in file order.
    static QList<QList<QByteArray>> read(const QString& path);
    // Number of entries; -1 when the file cannot be read.
    static qint64 count(const QString& path);
};

}  // namespace k417
