/*
 * Builds the reading tables from the caption lists and fills them with each tick's values. Value
 * captions become rows in the table of their group letter, and totaliser captions attach to the
 * row they belong to as extra columns. Every caption, grouped or not, also becomes an element,
 * value ones first, and rows refer to elements by index. That lets fill take each element's value
 * by its position in the value or totaliser response and copy it into its rows.
 */
#include "readings/ReadingTables.h"

#include "shell/Cp1250.h"

namespace k417 {

int ReadingTables::groupOf(QChar letter) {
    const int i = static_cast<int>(QByteArray(letters()).indexOf(letter.toLatin1()));
    // A null letter or one outside ASCII gives -1; any other gives its index in letters(), or -1
    // when it is not there.
    return letter.unicode() < 128 && !letter.isNull() ? i : -1;
}

void ReadingTables::clear() {
    for (auto& table : rows) {
        table.clear();
    }
    elements.clear();
    processCount = 0;
    ungrouped = 0;
}

QString ReadingTables::ungroupedText(int count) {
    // A count of 1 takes the singular; any other count, 0 included, takes the plural.
    return QString::number(count) +
           (count == 1 ? QStringLiteral(" value not shown") : QStringLiteral(" values not shown")) +
           QStringLiteral(": group letter not A, B, C, X, Y or Z.");
}

int ReadingTables::rowCount() const {
    int n = 0;
    for (const auto& table : rows) {
        n += static_cast<int>(table.size());
    }
    return n;
}

void ReadingTables::addValueCaptions(const QList<QByteArray>& items) {
    for (const QByteArray& item : items) {
        const QList<QByteArray> f = item.split(';');
        KN_WZ e;
        e.caption = Cp1250::decode(f.value(0)).trimmed();
        e.unit = Cp1250::decode(f.value(2)).trimmed();
        // The identifier is as long as field 5, whatever follows it.
        const QByteArray field5 = f.value(4);
        int at = 0;
        // Finds the text after the fifth ';'. For "A1;x;C;y;ABCD;ID01;z" that is "ID01;z", and
        // since field 5 is "ABCD" (4 bytes), the identifier becomes "ID01". With fewer than five
        // ';' the identifier is empty.
        for (int i = 0; i < 5 && at >= 0; ++i) {
            at = static_cast<int>(item.indexOf(';', at));
            at = at < 0 ? -1 : at + 1;
        }
        const QByteArray rest = at < 0 ? QByteArray() : item.mid(at);
        e.identifier = Cp1250::decode(rest.left(field5.size())).trimmed();
        const int g = groupOf(e.caption.isEmpty() ? QChar() : e.caption.at(0));
        if (g >= 0) {
            Row row;
            row.cells[0] = e.caption;
            row.cells[2] = e.unit;
            row.element = static_cast<int>(elements.size());
            rows[g].append(row);
        } else {
            ++ungrouped;
        }
        elements.append(e);
        ++processCount;
    }
}

void ReadingTables::addTotaliserCaptions(const QList<QByteArray>& items) {
    for (const QByteArray& item : items) {
        const QList<QByteArray> f = item.split(';');
        KN_WZ e;
        e.caption = Cp1250::decode(f.value(0)).trimmed();
        e.unit = Cp1250::decode(f.value(1)).trimmed();
        const int second = static_cast<int>(item.indexOf(';', item.indexOf(';') + 1));
        // The identifier is everything after the second ';', untrimmed.
        e.identifier = second < 0 ? QString() : Cp1250::decode(item.mid(second + 1));
        const int index = static_cast<int>(elements.size());
        elements.append(e);
        // "A1Tot1:..." belongs to the row "A1...": characters 3 to 7 name the totaliser.
        const QString& name = e.caption;
        const int g = groupOf(name.isEmpty() ? QChar() : name.at(0));
        if (g < 0) {
            ++ungrouped;
            continue;
        }
        // A caption shorter than six characters has no kind character: it stays an element with no
        // column.
        if (name.size() < 6) {
            continue;
        }
        // For "A1Tot1:Flow" the kind is '1' and the base is "A1" + "Flow", which matches the row
        // captioned "A1Flow".
        const QChar kind = name.at(5);
        const QString base = name.left(2) + name.mid(7);
        for (Row& row : rows[g]) {
            if (row.cells[0] != base) {
                continue;
            }
            // Kinds 1, 2, H and L pick one of four column groups: the "Tot." caption goes at
            // column, its unit two columns on, and fill puts the value between them. Any other
            // kind only replaces the row's unit and records no value.
            const int k = QStringLiteral("12HL").indexOf(kind);
            if (k < 0) {
                row.cells[0] = base;
                row.cells[2] = e.unit;
            } else {
                const int column = kTotalColumns[k];
                row.cells[column] = QStringLiteral("Tot.") + kind;
                row.cells[column + 2] = e.unit;
                row.totals[k] = index;
            }
            // Only the first row with a matching base gets the totaliser.
            break;
        }
    }
}

QString ReadingTables::clockText(const QByteArray& field) {
    if (field == "W") {
        return QStringLiteral("W - winter Time");
    }
    if (field == "S") {
        return QStringLiteral("S - summer Time");
    }
    if (field == " ") {
        return QStringLiteral("clock auto adjusted off");
    }
    return QStringLiteral("NOT.");
}

QString ReadingTables::statusText(const QByteArray& field) {
    static const char* const texts[] = {"D - current reading", "F - FIFO memory data",
                                        "H - history from archive", "C - comments", "E - event"};
    for (const char* t : texts) {
        // Only a one-byte field can match, and it is compared with each text's first letter, so
        // "F" gives the FIFO text.
        if (field.size() == 1 && field[0] == t[0]) {
            return QLatin1String(t);
        }
    }
    return QStringLiteral("NOT.");
}

bool ReadingTables::fill(const QList<QByteArray>& values, const QList<QByteArray>& totals,
                         Values& out) {
    // Elements hold the value captions first, so totalisers are the rest: with 10 elements and a
    // processCount of 7, values need kLeadingFields + 7 fields and totals kLeadingFields + 3.
    const int totaliserCount = static_cast<int>(elements.size()) - processCount;
    if (values.size() < kLeadingFields + processCount ||
        totals.size() < kLeadingFields + totaliserCount) {
        return false;
    }
    out.ep1 = Cp1250::decode(values[0]);
    out.ep3 = QString::fromLatin1(values[2]);
    out.ep4 = QString::fromLatin1(values[3]);
    out.ep5 = clockText(values[4]);
    out.ep2 = statusText(values[5]);
    out.elementValues.clear();
    for (int i = 0; i < elements.size(); ++i) {
        // Element i below processCount reads values field kLeadingFields + i; later elements count
        // from the start of the totals, so element 7 with a processCount of 7 reads
        // totals[kLeadingFields].
        out.elementValues << QString::fromLatin1(i < processCount
                                                     ? values[kLeadingFields + i]
                                                     : totals[kLeadingFields + i - processCount]);
    }
    // Each row takes its own element's value: a caption without a table, or a totaliser
    // without a row, does not shift the values of the others.
    for (auto& table : rows) {
        for (Row& row : table) {
            row.cells[1] = out.elementValues.value(row.element).trimmed();
            for (int k = 0; k < 4; ++k) {
                // A negative totals entry means no totaliser of that kind was attached, and its
                // cell is left as it is.
                if (row.totals[k] >= 0) {
                    row.cells[kTotalColumns[k] + 1] =
                        out.elementValues.value(row.totals[k]).trimmed();
                }
            }
        }
    }
    return true;
}

}  // namespace k417
