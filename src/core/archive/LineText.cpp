/*
 * Byte-level helpers for heading and record lines; only unitPart() decodes text, as Windows-1250.
 */
#include "archive/LineText.h"

#include "shell/Cp1250.h"

namespace k417 {

QByteArray LineText::body(const QByteArray& line) {
    QByteArray out = line;
    if (out.endsWith('\n')) {
        out.chop(1);
    }
    if (out.endsWith('\r')) {
        out.chop(1);
    }
    return out;
}

int LineText::indexOfNth(const QByteArray& text, char c, int n) {
    int at = -1;
    for (int i = 0; i < n; ++i) {
        // Each search starts just after the previous hit; for "a;b;c" and n = 2 the hits are at 1,
        // then at 3.
        at = static_cast<int>(text.indexOf(c, at + 1));
        if (at < 0) {
            return -1;
        }
    }
    return at;
}

QList<QByteArray> LineText::splitFields(const QByteArray& line, int n) {
    const QByteArray text = body(line);
    QList<QByteArray> out;
    int from = 0;
    for (int i = 0; i < n; ++i) {
        // Once a separator is missing, from becomes -1 and every later field is empty: "a;b" with
        // n = 3 gives "a", "b", "" and a rest of "", always n + 1 items.
        const int semi = from >= 0 ? static_cast<int>(text.indexOf(';', from)) : -1;
        if (semi < 0) {
            out.append(from >= 0 ? text.mid(from) : QByteArray());
            from = -1;
        } else {
            out.append(text.mid(from, semi - from));
            from = semi + 1;
        }
    }
    out.append(from >= 0 ? text.mid(from) : QByteArray());
    return out;
}

QString LineText::unitPart(const QByteArray& unit) {
    const QByteArray u = unit.trimmed();
    // A blank unit produces nothing, so a caption never shows empty brackets.
    return u.isEmpty() ? QString() : QLatin1Char('[') + Cp1250::decode(u) + QStringLiteral("] ");
}

}  // namespace k417
