#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace k417 {

class ArchiveFile;
class DataTable;
class Progress;
struct KanWyk;

// "REPORT from...to..." of an hourly archive's data table: the first and the last record of
// an interval in every totaliser column, and their difference ("SUBTRACTION").
class TotalsTable {
  public:
    // The interval's texts ("yy-mm-dd", "hh:nn:ss"); empty when they may be used, else the
    // message, with caption set.
    static QString intervalError(const QString& beginDate, const QString& beginTime,
                                 const QString& endDate, const QString& endTime, QString* caption);
    static QString noTotalisersText() {
        return QStringLiteral(
            "Search and calculation cannot be done.\nNo totalisers in selected data set.");
    }

    // False when the table has no totaliser column (a header holding ".Tot" or ".Sum").
    bool build(const DataTable& table, const QString& begin, const QString& end);

    enum class Result { Built, NoTotalisers, ReadFailed };
    // The interval's totals from the file itself, whatever part of it a graph shows: every
    // record with data from begin on takes part, in file order, and build() picks the first
    // and the last of the interval among them. begin, end: "yy-mm-dd hh:nn:ss".
    Result build(const ArchiveFile& file, const QList<KanWyk>& values, const QString& begin,
                 const QString& end, Progress& progress);

    QString begin;  // the interval asked for, "yy-mm-dd hh:nn:ss"
    QString end;
    QList<int> columns;  // the data table's columns: 0, 1, then the totalisers
    QStringList header;
    // Row 1 (empty), the first record, the last record, an empty row, "SUBTRACTION"; fewer
    // when no record lies in the interval.
    QList<QStringList> rows;

    // last - first of two totaliser texts (a decimal point), as "1234,5678"; empty when
    // either is no number. An emergency value ("76243a3", equivalent to 76243.3) counts as
    // its equivalent, and the result carries the same marker in place of its decimal comma
    // ("2500a0000") so that it is not read as a measured one.
    static QString difference(const QString& first, const QString& last);
    // Whether a value text is an emergency result ("83a5").
    static bool emergency(const QString& text);
};

}  // namespace k417
