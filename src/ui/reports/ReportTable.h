#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace k417 {

// The grid a table report prints: its header cells, column widths (screen pixels) and the
// cells of its rows (without the header, and without the empty row under it).
struct ReportTable {
    QStringList headers;
    QList<int> widths;
    int rows = 0;
    std::function<QString(int row, int column)> cell;
};

}  // namespace k417
