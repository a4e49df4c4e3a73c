#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace k417 {

// Small byte-level helpers shared by the heading readers and the checks.
class LineText {
  public:
    // The line without its LF and the CR before it.
    static QByteArray body(const QByteArray& line);
    // True for a line that is CR LF alone.
    static bool isEmptyLine(const QByteArray& line) { return line == "\r\n"; }
    // Index of the n-th (from 1) occurrence of c, or -1.
    static int indexOfNth(const QByteArray& text, char c, int n);
    // The first n ";"-separated fields, then the rest of the line (without its line end).
    static QList<QByteArray> splitFields(const QByteArray& line, int n);
    // "[unit] " of a value's caption, or nothing for an empty unit (Windows-1250 decoded).
    static QString unitPart(const QByteArray& unit);
};

}  // namespace k417
