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
// Records are read a run at a time (runs end at multiples of kRun records): first each
// record's number, status and time, then one value after another over the whole run. A value
// at a time keeps its reading in registers; a record at a time kept it in memory.
class GraphRecord {
  public:
    static constexpr qint64 kRun = 128;

    // One point of a value: a record with data and a number in the value's field.
    struct Point {
        double time = 0;
        bool usual = false;  // written the usual way: its value is fromHundredths(hundredths)
        int hundredths = 0;
        double y = 0;  // when not usual
        bool emergency = false;
        bool brokeBefore = false;  // something without the value came since its last point
        double value() const {
            return usual ? double(RecordLayout::fromHundredths(hundredths)) : y;
        }
    };
    // What read() tells: rows(first, size) once a run's records are known (hasData(k) and
    // so on, k from 0), then for each value j start(j), point(j, p) for each of its points in
    // file order, end(j, missed) with whether something without it came after its last.
    // Derive and hide what is wanted.
    struct Visitor {
        void rows(qint64, int) {}
        void start(int) {}
        void point(int, const Point&) {}
        void end(int, bool) {}
    };

    // Runs end at multiples of kRun records from the record origin (of a range read in
    // stretches of its own).
    GraphRecord(const ArchiveFile& file, const QList<KanWyk>& values, qint64 origin = 0);

    // Reads records [first, first + count) in file order. False when the file cannot be read,
    // ends before the last of them, or its records are not evenly laid out.
    template <class V>
    bool read(qint64 first, qint64 count, V& visitor) {
        const qint64 length = layout_.length();
        qint64 want = 0;
        for (qint64 done = 0; done < count; done += want) {
            if (!nextBlock(first, count, done, want)) {
                return false;
            }
            for (qint64 k = 0; k < want;) {
                const qint64 at = first + done + k;
                const int size = int(std::min(want - k, kRun - (at - origin_) % kRun));
                const char* base = block_.constData() + k * length;
                if (!readRows(base, size)) {
                    return false;  // records not evenly laid out: no graph of them
                }
                visitor.rows(at, size);
                readValues(base, size, visitor);
                k += size;
            }
        }
        return count >= 0 && length > 0;
    }

    // What came before the first record read: per value, something without it since its
    // last point; and the number of the record before.
    void startAfter(const std::vector<char>& missed, qint64 number);

    // Record k of the run told: it carries data (status H, D, F or S) and a valid time.
    bool hasData(int k) const { return rows_[size_t(k)].data; }
    double time(int k) const { return rows_[size_t(k)].time; }
    // Its number (-1 without one).
    qint64 number(int k) const { return rows_[size_t(k)].number; }

  private:
    struct Row {
        double time = 0;
        qint64 number = -1;
        bool data = false;
        bool jump = false;  // its number does not follow the one before
    };
    // A value's field in record k of a run whose fields are found by their separators.
    struct Field {
        int at = -1;
        int size = 0;
    };

    // Each record's number, status and time into rows_ (and an hourly record's fields into
    // fields_); false when a record does not end with its line end.
    bool readRows(const char* base, int size) {
        const qint64 length = layout_.length();
        const bool separated = layout_.separated();
        const size_t n = slots_.size();
        for (int k = 0; k < size; ++k) {
            const char* rec = base + k * length;
            if (rec[length - 1] != '\n') {
                return false;
            }
            Row& row = rows_[size_t(k)];
            row.number = layout_.number(rec);
            row.jump = !RecordLayout::follows(lastNumber_, row.number);
            lastNumber_ = row.number;
            row.data = length >= 22 && RecordStatus::hasData(rec[RecordLayout::kStatus]) &&
                       readTime(rec, row.time);
            if (separated && row.data) {
                layout_.begin(rec);
                for (size_t j = 0; j < n; ++j) {
                    const char* text = nullptr;
                    int width = 0;
                    Field& f = fields_[size_t(k) * n + j];
                    f.at = layout_.field(slots_[j].field, text, width) ? int(text - rec) : -1;
                    f.size = width;
                }
            }
        }
        return true;
    }
    template <class V>
    void readValues(const char* base, int size, V& visitor) {
        if (layout_.separated()) {
            readValuesOf<true>(base, size, visitor);
        } else {
            readValuesOf<false>(base, size, visitor);
        }
    }
    template <bool separated, class V>
    void readValuesOf(const char* base, int size, V& visitor) {
        const qint64 length = layout_.length();
        const size_t n = slots_.size();
        for (size_t j = 0; j < n; ++j) {
            const int value = int(j);
            bool missed = slots_[j].missed;
            const qint64 fixedAt = slots_[j].at;
            visitor.start(value);
            for (int k = 0; k < size; ++k) {
                const Row& row = rows_[size_t(k)];
                if (row.jump || !row.data) {
                    missed = true;  // a jump in the numbers breaks every value's line
                    if (!row.data) {
                        continue;
                    }
                }
                const char* rec = base + k * length;
                const char* text = nullptr;
                int width = 6;
                if (separated) {
                    const Field& f = fields_[size_t(k) * n + j];
                    if (f.at < 0) {
                        continue;  // no such field: neither a point nor a miss
                    }
                    text = rec + f.at;
                    width = f.size;
                } else {
                    if (fixedAt < 0) {
                        continue;
                    }
                    text = rec + fixedAt;
                }
                Point p;
                p.usual = RecordLayout::hundredths(text, width, p.hundredths);
                if (p.usual) {
                    p.emergency = text[3] == 'a';
                } else if (RecordLayout::value(text, width, p.y)) {
                    p.emergency = RecordLayout::emergency(text, width);
                } else {
                    missed = true;
                    continue;
                }
                p.time = row.time;
                p.brokeBefore = missed;
                missed = false;
                visitor.point(value, p);
            }
            slots_[j].missed = missed;
            visitor.end(value, missed);
        }
    }

    // A record's time; false when it is no valid time. Records of one day in a row read only
    // their time of day.
    Q_ALWAYS_INLINE bool readTime(const char* t, double& time) {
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
            time = day_ + double(h * 3600 + m * 60 + s);
            return true;
        }
        if (!clock_.parse(t, RecordLayout::kTimeSize)) {
            return false;
        }
        time = clock_.sinceEpoch();
        std::memcpy(date_, t, 8);
        day_ = time - double(clock_.hour * 3600 + clock_.minute * 60 + clock_.second);
        return true;
    }
    // Reads the next block of records [first + done, ...) into block_: want of them. False
    // when the file cannot be read or ends before them.
    bool nextBlock(qint64 first, qint64 count, qint64 done, qint64& want);

    // The file stays open between reads: a view reads many small stretches of it.
    QFile in_;
    QByteArray block_;

    const ArchiveFile& file_;
    RecordLayout layout_;
    RecordTime clock_;
    char date_[8] = {};
    double day_ = -1;  // the start of date_'s day in seconds since 1970, -1 before any
    qint64 lastNumber_ = -1;
    qint64 origin_ = 0;
    // Each chosen value: its field number, where its field starts in a record of fixed
    // fields (-1 when found by separators or beyond the record), and whether something
    // without it came since its last point. Flags are bools, not chars: a char store may
    // alias anything, which keeps every other variable of a loop in memory.
    struct Slot {
        int field = 0;
        qint64 at = -1;
        bool missed = false;
    };
    std::vector<Slot> slots_;
    std::vector<Row> rows_;      // of the run being read
    std::vector<Field> fields_;  // record k, value j at k * values + j (separated fields)
};

}  // namespace k417
