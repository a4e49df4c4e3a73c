#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace k417 {

// Reads fixed-length records in large blocks: record i starts at start + i * length.
// A short last record (the file ended early) is not returned.
class RecordReader {
  public:
    RecordReader(const QString& path, qint64 start, qint64 recordLength, qint64 recordCount);

    bool open();
    // The next record (recordLength bytes), or nullptr at the end.
    const char* next();
    // Records returned so far.
    qint64 index() const { return index_; }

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
