#pragma once

#include <QAbstractTableModel>
#include <QFile>
#include <QList>
#include <QStringList>
#include <QVector>

#include "archive/RecordLayout.h"
#include "graphs/KanWyk.h"

namespace k417 {

class ArchiveFile;
class Progress;

// The records behind a graph as a table: every record with data whose time lies in the
// graph's X range, with "Date time", "Status" and one column per shown value, the texts as
// the file stores them. Row 0 stays empty; the records follow from row 1. Only the records'
// places are kept: cells are read from the file as they are shown.
class DataTable : public QAbstractTableModel {
    Q_OBJECT
  public:
    // from, to: seconds since 1970 of the device's clock (the graph's X axis).
    DataTable(const ArchiveFile& file, const QList<KanWyk>& values, double from, double to,
              QObject* parent = nullptr);

    // Finds the records in the range; false when the file cannot be read.
    bool fill(Progress& progress);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    QString header(int column) const { return headers_.value(column); }
    // The text of a cell; row 0 and rows past the end are empty.
    QString cell(int row, int column) const;
    // Records in the table (rows 1 to records()).
    int records() const { return static_cast<int>(rows_.size()); }
    bool hourly() const { return hourly_; }
    double from() const { return from_; }
    double to() const { return to_; }
    // "Data value from ... to ..." (or "Hourly archive data value from ..."): the range line.
    QString rangeText() const;
    // A time as the program writes it: "yy-mm-dd hh:nn:ss", the date alone at midnight.
    static QString timeText(double secondsSince1970);

  private:
    const char* record(qint64 index) const;

    QString path_;
    qint64 dataStart_;
    qint64 length_;
    qint64 count_;
    bool hourly_;
    // Where a shown record's fields lie; it holds the record a cell was last taken from.
    mutable RecordLayout layout_;
    QList<int> fields_;  // the nrkan of each shown value, in list order
    QStringList headers_;
    double from_;
    double to_;
    QVector<qint64> rows_;  // record indices in file order
    // The block of records last read.
    mutable QFile file_;
    mutable QByteArray block_;
    mutable qint64 blockFirst_ = -1;
    mutable qint64 blockCount_ = 0;
};

}  // namespace k417
