#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace k417 {

// Reads fixed-length records in large blocks: record i starts at start + i * length.
// A short last record (the file ended early) is not returned.
class RecordReader {
  public:
    // No record of any kind comes near this length: a file whose first "record" is longer is
    // not read as records (its blocks would grow with the damage).
    static constexpr qint64 kMaxRecordLength = 1 << 16;

    RecordReader(const QString& path, qint64 start, qint64 recordLength, qint64 recordCount);

    // False for a file that cannot be read, or records longer than any real one.
    bool open();
    // The next record (recordLength bytes), or nullptr at the end.
    const char* next();
    // Records returned so far.
    qint64 index() const { return index_; }
    // After next() gave nullptr: false when the file ended before its last record or a read
    // failed. Such a read is never a normal end.
    bool complete() const { return index_ >= count_; }
    // A record of the file's layout ends with its line end; one that does not lies across
    // two records (the file is not evenly laid out from its first record on).
    static bool whole(const char* record, qint64 length) {
        return length >= 2 && record[length - 1] == '\n';
    }
    // The reason given when a read ended before the file's last record.
    static QString shortReadReason() {
        return QStringLiteral("The file ended before its last record, or could not be read.");
    }

  private:
    bool fill();

    QFile file_;
    qint64 start_;
    qint64 length_;
    qint64 count_;
    qint64 index_ = 0;
    QByteArray buffer_;
    qint64 inBuffer_ = 0;  // whole records in buffer_
    qint64 used_ = 0;      // records of buffer_ already returned
};

}  // namespace k417
