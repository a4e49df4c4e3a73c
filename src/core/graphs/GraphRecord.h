#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <algorithm>
#include <cstring>
#include <vector>

#include "archive/RecordLayout.h"
#include "archive/RecordStatus.h"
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

    // Reads records [first, first + count) in file order, in blocks, calling each(index) with
    // every record taken (has, y... describe it). False when the file cannot be read, ends
    // before the last of them, or its records are not evenly laid out.
    template <class Each>
    bool read(qint64 first, qint64 count, Each&& each) {
        const qint64 length = layout_.length();
        qint64 want = 0;
        for (qint64 done = 0; done < count; done += want) {
            if (!nextBlock(first, count, done, want)) {
                return false;
            }
            for (qint64 k = 0; k < want; ++k) {
                const char* rec = block_.constData() + k * length;
                if (rec[length - 1] != '\n') {
                    return false;  // records not evenly laid out: no graph of them
                }
                parse(rec);
                each(first + done + k);
            }
        }
        return count >= 0 && length > 0;
    }

    // What came before the first record read: per value, something without it since its
    // last point; and the number of the record before.
    void startAfter(const std::vector<char>& missed, qint64 number);
    const std::vector<char>& missed() const { return missed_; }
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
    // The record's time into time_; false when it is no valid time. Records of one day in a
    // row read only their time of day.
    Q_ALWAYS_INLINE bool readTime(const char* t) {
        if (day_ >= 0 && std::memcmp(t, date_, 8) == 0) {
            const unsigned h0 = unsigned(t[9] - '0'), h1 = unsigned(t[10] - '0');
            const unsigned m0 = unsigned(t[12] - '0'), m1 = unsigned(t[13] - '0');
            const unsigned s0 = unsigned(t[15] - '0'), s1 = unsigned(t[16] - '0');
            if (t[11] != ':' || t[14] != ':' || h0 > 9 || h1 > 9 || m0 > 9 || m1 > 9 || s0 > 9 ||
                s1 > 9) {
                return false;
            }
            const unsigned h = h0 * 10 + h1, m = m0 * 10 + m1, s = s0 * 10 + s1;
            if (h >= 24 || m >= 60 || s >= 60) {
                return false;
            }
            time_ = day_ + double(h * 3600 + m * 60 + s);
            return true;
        }
        if (!clock_.parse(t, RecordLayout::kTimeSize)) {
            return false;
        }
        time_ = clock_.sinceEpoch();
        std::memcpy(date_, t, 8);
        day_ = time_ - double(clock_.hour * 3600 + clock_.minute * 60 + clock_.second);
        return true;
    }
    // Reads the next block of records [first + done, ...) into block_: want of them. False
    // when the file cannot be read or ends before them.
    bool nextBlock(qint64 first, qint64 count, qint64 done, qint64& want);
    Q_ALWAYS_INLINE void parse(const char* rec) {
        // A jump in the record numbers breaks every value's line.
        const qint64 number = layout_.number(rec);
        if (!RecordLayout::follows(lastNumber_, number)) {
            std::fill(missed_.begin(), missed_.end(), 1);
        }
        lastNumber_ = number;
        std::fill(has_.begin(), has_.end(), 0);
        data_ = layout_.length() >= 22 && RecordStatus::hasData(rec[RecordLayout::kStatus]) &&
                readTime(rec);
        if (!data_) {
            std::fill(missed_.begin(), missed_.end(), 1);
            return;
        }
        layout_.begin(rec);
        const size_t n = fields_.size();
        for (size_t j = 0; j < n; ++j) {
            const char* field = nullptr;
            int size = 0;
            double v = 0;
            if (!layout_.field(fields_[j], field, size)) {
                continue;  // no such field: neither a point nor a miss
            }
            if (!RecordLayout::value(field, size, v)) {
                missed_[j] = 1;
                continue;
            }
            has_[j] = 1;
            y_[j] = v;
            emergency_[j] = RecordLayout::emergency(field, size) ? 1 : 0;
            brokeBefore_[j] = missed_[j];
            missed_[j] = 0;
        }
    }

    // The file stays open between reads: a view reads many small stretches of it.
    QFile in_;
    QByteArray block_;

    const ArchiveFile& file_;
    std::vector<int> fields_;  // each chosen value's field number
    RecordLayout layout_;
    RecordTime clock_;
    char date_[8] = {};
    double day_ = -1;  // the start of date_'s day in seconds since 1970, -1 before any
    std::vector<char> missed_;
    qint64 lastNumber_ = -1;
    bool data_ = false;
    double time_ = 0;
    std::vector<char> has_;
    std::vector<double> y_;
    std::vector<char> emergency_;
    std::vector<char> brokeBefore_;
};

}  // namespace k417
