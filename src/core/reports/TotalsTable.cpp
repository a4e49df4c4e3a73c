/*
 * Builds the totals report on top of a DataTable. build(file, ...) makes a table of every record
 * from the begin time to the file's end, fills it, and passes it to build(table, ...). That
 * overload keeps columns 0 and 1 plus each totaliser column, finds the first and last rows whose
 * time text lies in [begin, end], and adds their per-column difference. intervalError() checks the
 * interval texts beforehand, and difference() uses emergency() to accept values that carry an 'a'
 * in place of the decimal point.
 */
#include "reports/TotalsTable.h"

#include <limits>

#include "archive/RecordTime.h"
#include "reports/DataTable.h"

namespace k417 {

QString TotalsTable::intervalError(const QString& beginDate, const QString& beginTime,
                                   const QString& endDate, const QString& endTime,
                                   QString* caption) {
    // Only this check catches equal moments; the two order checks below are false for them. Dates
    // compare as text, which orders correctly because "yy-mm-dd" has a fixed width with the year
    // first.
    if (beginDate == endDate && beginTime == endTime) {
        *caption = QStringLiteral("TIME INTERVAL ERROR!!");
        return QStringLiteral("Beginning DATE and TIME cannot be\nthe same as end DATE and TIME.");
    }
    if (beginDate > endDate) {
        *caption = QStringLiteral("SETTING DATE ERROR!!!");
        return QStringLiteral("BEGINNING DATE must be\nearlier than END DATE.\n");
    }
    if (beginDate == endDate && beginTime > endTime) {
        *caption = QStringLiteral("SETTING TIME ERROR!!!");
        return QStringLiteral("BEGINNING TIME must be\nearlier than END TIME.\n");
    }
    return QString();
}

bool TotalsTable::emergency(const QString& text) {
    const QString t = text.trimmed();
    // The text must hold exactly one 'a', neither first nor last. "83a5" has it at 2 and passes;
    // "a5" (at 0), "83a" (at + 1 == size), "8a3a" (two of them) and texts without any (-1) fail.
    const int at = static_cast<int>(t.indexOf(QLatin1Char('a')));
    if (at <= 0 || at != t.lastIndexOf(QLatin1Char('a')) || at + 1 >= t.size()) {
        return false;
    }
    bool ok = false;
    // A copy is needed because t is const; the converted number is dropped and only ok is
    // returned.
    QString(t).replace(at, 1, QLatin1Char('.')).toDouble(&ok);
    return ok;
}

QString TotalsTable::difference(const QString& first, const QString& last) {
    // A single emergency operand makes the whole difference an emergency text.
    const bool marked = emergency(first) || emergency(last);
    auto number = [](QString t, bool* ok) {
        t = t.trimmed();
        if (emergency(t)) {
            t.replace(QLatin1Char('a'), QLatin1Char('.'));
        }
        return t.toDouble(ok);
    };
    bool a = false;
    bool b = false;
    const double x = number(first, &a);
    const double y = number(last, &b);
    if (!a || !b) {
        return QString();
    }
    // With first "76243a3" and last "78743.3", x is 76243.3 and y is 78743.3, and QString::number
    // gives "2500.0000". That becomes "2500a0000"; without an emergency operand it would be
    // "2500,0000".
    return QString::number(y - x, 'f', 4)
        .replace(QLatin1Char('.'), marked ? QLatin1Char('a') : QLatin1Char(','));
}

TotalsTable::Result TotalsTable::build(const ArchiveFile& file, const QList<KanWyk>& values,
                                       const QString& begin, const QString& end,
                                       Progress& progress) {
    RecordTime t;
    const QByteArray b = begin.toLatin1();
    // An unparsable begin makes from 0, so the table starts at the first record. The largest
    // double as "to" lets it reach the file's end, leaving the end limit to build(table, ...).
    const double from = t.parse(b) ? t.sinceEpoch() : 0;
    DataTable table(file, values, from, std::numeric_limits<double>::max());
    if (!table.fill(progress)) {
        return Result::ReadFailed;
    }
    return build(table, begin, end) ? Result::Built : Result::NoTotalisers;
}

bool TotalsTable::build(const DataTable& table, const QString& begin, const QString& end) {
    this->begin = begin;
    this->end = end;
    // Columns 0 and 1 are kept whatever their headers; only from column 2 on is a header tested
    // for ".Tot" or ".Sum".
    columns = {0, 1};
    header = QStringList{table.header(0), table.header(1)};
    rows.clear();
    for (int c = 2; c < table.columnCount(); ++c) {
        const QString h = table.header(c);
        if (h.contains(QLatin1String(".Tot")) || h.contains(QLatin1String(".Sum"))) {
            columns << c;
            header << h;
        }
    }
    // Only the two fixed columns: rows stays empty, as cleared above, and the caller gets
    // NoTotalisers.
    if (columns.size() == 2) {
        return false;
    }
    auto copy = [&](int row) {
        QStringList r;
        for (const int c : columns) {
            r << table.cell(row, c);
        }
        return r;
    };
    // When no record lies in the interval, this empty row is the only one.
    rows << QStringList(columns.size());  // the empty row under the header
    int first = -1;
    // Rows are in file order, not sorted, so first is the earliest row in file order whose time
    // text lies in the interval.
    for (int r = 1; r <= table.records(); ++r) {
        const QString t = table.cell(r, 0);
        if (t >= begin && t <= end) {
            first = r;
            break;
        }
    }
    if (first < 0) {
        return true;
    }
    int last = first;
    // Last grows until the next row's time text is past end; the rows in between are not compared
    // with begin.
    while (last + 1 <= table.records() && table.cell(last + 1, 0) <= end) {
        ++last;
    }
    const QStringList a = copy(first);
    const QStringList b = copy(last);
    // When first equals last, both rows are the same record and every difference is zero.
    rows << a << b << QStringList(columns.size());
    QStringList subtraction{QStringLiteral("SUBTRACTION")};
    subtraction << QString();
    // Columns 0 and 1 hold the label and an empty text; a difference is computed only for the
    // totaliser columns.
    for (int i = 2; i < columns.size(); ++i) {
        subtraction << difference(a[i], b[i]);
    }
    rows << subtraction;
    return true;
}

}  // namespace k417
