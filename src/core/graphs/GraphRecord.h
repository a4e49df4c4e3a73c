#pragma once

#include <QList>
#include <functional>
#include <vector>

#include "archive/RecordLayout.h"
#include "archive/RecordTime.h"
#include "graphs/KanWyk.h"

namespace k417 {

class ArchiveFile;

// The chosen values of main or hourly archive records, read in file order: each record's
// time and each value with its marks. Between two points of a value it follows what came
// without it (a record without the value or without data, a gap in the record numbers), so
// a line can break there.
class GraphRecord {
  public:
    GraphRecord(const ArchiveFile& file, const QList<KanWyk>& values);

    // Reads records [first, first + count) in file order, calling each(index) with every
    // record taken (has, y... describe it). False when the file cannot be read, ends before
    // the last of them, or its records are not evenly laid out.
    bool read(qint64 first, qint64 count, const std::function<void(qint64)>& each);

    // What came before the first record read: per value, something without it since its
    // last point; and the number of the record before.
    void startAfter(const std::vector<bool>& missed, qint64 number);
    const std::vector<bool>& missed() const { return missed_; }
    qint64 lastNumber() const { return lastNumber_; }

    // The record carries data (status H, D, F or S) and a valid time.
    bool hasData() const { return data_; }
    double time() const { return time_; }
    // Value j (in the order chosen) has a number in this record.
    bool has(int j) const { return has_[size_t(j)] != 0; }
    double y(int j) const { return y_[size_t(j)]; }
    bool emergency(int j) const { return emergency_[size_t(j)] != 0; }
    // Something without value j came between its last point and this one.
    bool brokeBefore(int j) const { return brokeBefore_[size_t(j)] != 0; }

  private:
    void parse(const char* record);

    const ArchiveFile& file_;
    std::vector<int> fields_;  // each chosen value's field number
    RecordLayout layout_;
    RecordTime clock_;
    std::vector<bool> missed_;
    qint64 lastNumber_ = -1;
    bool data_ = false;
    double time_ = 0;
    std::vector<char> has_;
    std::vector<double> y_;
    std::vector<char> emergency_;
    std::vector<char> brokeBefore_;
};

}  // namespace k417
