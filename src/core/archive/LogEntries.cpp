#include "archive/LogEntries.h"

#include <QFile>

#include "archive/LineReader.h"
#include "archive/LineText.h"
#include "archive/LogFile.h"
#include "archive/RegularFile.h"

namespace k417 {

QList<QByteArray> LogEntries::fields(const QByteArray& line) {
    QList<QByteArray> out = LineText::body(line).split(';');
    // For "12;AB;x;CW" the split gives four parts and the last, "CW", is dropped; a line with no
    // ";" gives no fields.
    out.removeLast();  // the code word, or the text after the last ";"
    for (QByteArray& f : out) {
        f = f.trimmed();
    }
    return out;
}

QList<QList<QByteArray>> LogEntries::read(const QString& path) {
    QList<QList<QByteArray>> rows;
    QFile file(path);
    if (!RegularFile::open(file)) {
        return rows;
    }
    LineReader in(file);
    for (int n = 1; n < LogFile::kFirstRecordLine; ++n) {
        in.skipLine();
    }
    QByteArray line;
    while (in.readLine(line)) {
        if (in.overLong()) {
            continue;  // longer than any entry: an invalid record, not shown
        }
        rows.append(fields(line));
    }
    return rows;
}

qint64 LogEntries::count(const QString& path) {
    QFile file(path);
    if (!RegularFile::open(file)) {
        // -1 tells an unreadable file apart from one with no entries (0).
        return -1;
    }
    LineReader in(file);
    for (int n = 1; n < LogFile::kFirstRecordLine; ++n) {
        in.skipLine();
    }
    qint64 n = 0;
    QByteArray line;
    while (in.readLine(line)) {
        n += in.overLong() ? 0 : 1;  // as read() shows them
    }
    return n;
}

}  // namespace k417
