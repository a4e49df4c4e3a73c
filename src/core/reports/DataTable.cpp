/*
 * Table model over the archive records that carry data and fall in a time range. fill scans the
 * file once and keeps only the positions of matching records. Cells are then read back on demand
 * through a cached block of records. Row 0 stays empty and row r shows rows_[r - 1]. Columns are
 * the time, the status letter, then each switched-on value. fill must run before cells are asked
 * for.
 */
#include "reports/DataTable.h"

#include <QDateTime>

#include "archive/ArchiveFile.h"
#include "archive/RecordReader.h"
#include "archive/RecordStatus.h"
#include "archive/RecordTime.h"
#include "shell/Progress.h"

namespace k417 {

namespace {

// A cell outside the cached block reloads up to this many records, starting at its index.
constexpr qint64 kBlockRecords = 512;

}  // namespace

DataTable::DataTable(const ArchiveFile& file, const QList<KanWyk>& values, double from, double to,
                     QObject* parent)
    : QAbstractTableModel(parent),
      path_(file.path),
      dataStart_(file.dataStart),
      length_(file.layout().recordLength),
      count_(file.layout().recordCount),
      hourly_(file.kind() == FileKind::Hourly),
      layout_(file.recordLayout()),
      from_(from),
      to_(to) {
    // Columns 0 and 1; column c from 2 on reads record field fields_[c - 2].
    headers_ << QStringLiteral("Date time") << QStringLiteral("Status");
    for (const KanWyk& v : values) {
        if (v.onoff) {
            fields_ << v.nrkan;
            headers_ << v.opis;
        }
    }
}

// Midnight shows only the date: 0 seconds gives "70-01-01", 90 seconds gives "70-01-01 00:01:30".
QString DataTable::timeText(double seconds) {
    const QDateTime t = QDateTime::fromSecsSinceEpoch(qint64(seconds), Qt::UTC);
    return t.time() == QTime(0, 0) ? t.toString(QStringLiteral("yy-MM-dd"))
                                   : t.toString(QStringLiteral("yy-MM-dd HH:mm:ss"));
}

QString DataTable::rangeText() const {
    return (hourly_ ? QStringLiteral("Hourly archive data value from ")
                    : QStringLiteral("Data value from ")) +
           timeText(from_) + QStringLiteral(" to ") + timeText(to_);
}

bool DataTable::fill(Progress& progress) {
    beginResetModel();
    rows_.clear();
    progress.setRange(count_);
    progress.setValue(0);
    progress.setStatus(hourly_
                           ? QStringLiteral("Downloading data from hourly archive file. Wait ...")
                           : QStringLiteral("Downloading data from main archive file. Wait ..."),
                       Progress::Tone::Working);
    RecordReader reader(path_, dataStart_, length_, count_);
    // Records shorter than 22 bytes are not scanned, because the status at offset 20 and the time
    // in the first 17 bytes are read unchecked.
    const bool ok = count_ == 0 || (length_ >= 22 && reader.open());
    RecordTime t;
    while (const char* rec = ok && count_ > 0 ? reader.next() : nullptr) {
        if (reader.index() % 4096 == 0) {
            progress.setValue(reader.index());
            progress.pump();
        }
        if (!RecordStatus::hasData(rec[20]) || !t.parse(rec, 17)) {
            continue;
        }
        const double x = t.sinceEpoch();
        if (x >= from_ && x <= to_) {
            // index() is one past the record just returned, so this stores the record's own
            // position for record().
            rows_.append(reader.index() - 1);
        }
    }
    progress.setValue(count_);
    progress.setStatus(QString(), Progress::Tone::Idle);
    endResetModel();
    return ok && (count_ == 0 || reader.complete());  // a file cut short is no table
}

const char* DataTable::record(qint64 index) const {
    // A miss restarts the block at index, so reading rows forward reloads once per kBlockRecords
    // records.
    if (index < blockFirst_ || index >= blockFirst_ + blockCount_) {
        if (!file_.isOpen()) {
            file_.setFileName(path_);
            if (!file_.open(QIODevice::ReadOnly)) {
                return nullptr;
            }
        }
        blockFirst_ = index;
        blockCount_ = 0;
        if (!file_.seek(dataStart_ + index * length_)) {
            return nullptr;
        }
        block_ = file_.read(qMin(kBlockRecords, count_ - index) * length_);
        // A short read keeps only whole records. A count of zero reports failure and makes the
        // next call reload.
        blockCount_ = block_.size() / length_;
        if (blockCount_ == 0) {
            return nullptr;
        }
    }
    return block_.constData() + (index - blockFirst_) * length_;
}

QString DataTable::cell(int row, int column) const {
    if (row < 1 || row > rows_.size() || column < 0 || column >= headers_.size()) {
        return QString();
    }
    const char* rec = record(rows_[row - 1]);
    if (!rec) {
        return QString();
    }
    if (column == 0) {
        // The first 17 bytes hold the date and time, and the separator at byte 8 is shown as a
        // blank.
        QByteArray text(rec, 17);
        text[8] = ' ';
        return QString::fromLatin1(text);
    }
    if (column == 1) {
        return QString(QLatin1Char(rec[20]));
    }
    // layout_ is shared by every cell call, so begin must come before each field lookup.
    layout_.begin(rec);
    const char* text = nullptr;
    int size = 0;
    return layout_.field(fields_[column - 2], text, size, true) ? QString::fromLatin1(text, size)
                                                                : QString();
}

int DataTable::rowCount(const QModelIndex& parent) const {
    // The extra row is the empty row 0.
    return parent.isValid() ? 0 : 1 + static_cast<int>(rows_.size());
}

int DataTable::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(headers_.size());
}

QVariant DataTable::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid()) {
        return QVariant();
    }
    return cell(index.row(), index.column());
}

QVariant DataTable::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) {
        return QVariant();
    }
    return orientation == Qt::Horizontal ? QVariant(header(section)) : QVariant();
}

}  // namespace k417
