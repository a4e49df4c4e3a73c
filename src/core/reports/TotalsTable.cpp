#include "reports/TotalsTable.h"

#include "reports/DataTable.h"

namespace k417 {

QString TotalsTable::intervalError(const QString& beginDate, const QString& beginTime,
                                   const QString& endDate, const QString& endTime,
                                   QString* caption) {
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

QString TotalsTable::difference(const QString& first, const QString& last) {
    bool a = false;
    bool b = false;
    const double x = first.trimmed().toDouble(&a);
    const double y = last.trimmed().toDouble(&b);
    if (!a || !b) {
        return QString();
    }
    return QString::number(y - x, 'f', 4).replace(QLatin1Char('.'), QLatin1Char(','));
}

bool TotalsTable::build(const DataTable& table, const QString& begin, const QString& end) {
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
    rows << QStringList(columns.size());  // the empty row under the header
    int first = -1;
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
    while (last + 1 <= table.records() && table.cell(last + 1, 0) <= end) {
        ++last;
    }
    const QStringList a = copy(first);
    const QStringList b = copy(last);
    rows << a << b << QStringList(columns.size());
    QStringList subtraction{QStringLiteral("SUBTRACTION")};
    subtraction << QString();
    for (int i = 2; i < columns.size(); ++i) {
        subtraction << difference(a[i], b[i]);
    }
    rows << subtraction;
    return true;
}

}  // namespace k417
