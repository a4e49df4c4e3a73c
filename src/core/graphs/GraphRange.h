#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QVector>
#include <atomic>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "graphs/GraphData.h"
#include "graphs/GraphSpans.h"
#include "graphs/KanWyk.h"

namespace k417 {

class ArchiveFile;
class GraphRecord;
class Progress;

// The chosen values of a range of records of an open main or hourly archive for the graph,
// without holding their points: records have one length, so any of them is read from the
// file when a screen needs it. One pass at the start keeps, for every stretch of records, its
// time span and per value its count, lowest, highest, first and last value and marks. A view
// wider than the chart's pixels is drawn from that (per pixel column its first, lowest,
// highest and last value, the picture every point would give); a narrow one reads its
// records. Its records must be in time order: where their times go back, it says where
// (back()) and holds nothing.
class GraphRange {
  public:
    // Records in a stretch.
    static constexpr qint64 kStretch = 128;

    GraphRange();
    ~GraphRange();

    // The places where times go back that back() tells; one more says there are more.
    static constexpr int kMostBacks = 64;

    // The pass over records [first, first + count) of the file; false when it cannot be read,
    // ends before its last record or its records are not evenly laid out (no graph of such a
    // file). A large range is read in parts on the cores; parts other than 0 sets their
    // number.
    // With afterOthers, records were read before the range (of other times): each value's
    // first point breaks its line.
    bool open(const ArchiveFile& file, const QList<KanWyk>& values, qint64 first, qint64 count,
              bool afterOthers, Progress& progress, int parts = 0);
    // The records (of the file) whose time comes before that of the record with data before
    // them, at most kMostBacks + 1 of them; empty when the range is in time order.
    const std::vector<qint64>& back() const { return back_; }
    bool ordered() const { return back_.empty(); }

    int valueCount() const { return spans_.values(); }
    // Each value's points in the range, their times and values.
    const GraphSpans& spans() const { return spans_; }
    qint64 points(int j) const { return spans_.points(j); }
    qint64 summaryBytes() const;

    // What GraphStore's lookups of the same names give, for the range's records; and value
    // j's points up to the time t, counted exactly.
    // A view's stretches in view are its own unless inView says how many all ranges drawn
    // have.
    bool view(double from, double to, int columns, QVector<GraphSeries>& out,
              qint64 inView = -1) const;
    qint64 stretchesIn(double from, double to) const;
    std::vector<qint64> pointsIn(double from, double to) const;
    qint64 pointsUpTo(int j, double t) const;
    bool pointTime(int j, qint64 k, double& x) const;
    bool nearest(int j, double at, double& x, double& y) const;
    bool all(QVector<GraphSeries>& out) const;

  private:
    struct Stretch {
        double t0 = 0;           // the first and last time of its records with data (carried over
        double t1 = 0;           // from the stretch before when it has none)
        qint64 lastNumber = -1;  // its last record's number
    };
    enum CellFlag : quint8 {
        HasEmergency = 1,
        BreakAtFirst = 2,  // the value's first point here follows a miss
        MissedAtEnd = 4,   // after its last point here, something without it came
    };
    // All zero bytes is a Cell as made (cells come from calloc).
    struct Cell {
        float lowest = 0;
        float highest = 0;
        float first = 0;
        float last = 0;
        float emergency = 0;  // the first emergency value
        quint8 count = 0;
        quint8 flags = 0;
    };
    using Points = QVector<GraphSeries>;
    // A part of the file read on a core of its own.
    struct Part {
        qint64 first = 0;  // records [first, end)
        qint64 end = 0;
        bool read = false;
        bool backwards = false;    // its times went back
        std::vector<qint64> back;  // where (at most kMostBacks + 1 of them)
        qint64 firstDataRecord = -1;
        qint64 firstData = -1;  // the stretch of its first record with data
        double firstTime = 0;   // of its first and last record with data
        double lastTime = 0;
        double carry = 0;         // the last time it carried on
        qint64 firstNumber = -1;  // its first record's number
    };
    // Records in a part of a large file: about 24 MB of a year's records.
    static constexpr qint64 kPartStretches = 2048;
    // The parts' reading, shared by the cores.
    struct Reading {
        std::atomic<int> next{0};     // the part to take
        std::atomic<qint64> done{0};  // records of the parts read
        std::atomic<bool> failed{false};
        Progress* progress = nullptr;  // told by the reading on the window's thread
        QElapsedTimer clock;
    };
    // Reads a part with record (a reader of its own for each core).
    void scan(Part& part, GraphRecord& record, Reading& reading, bool reports);
    // Joins a part to the one before it; false when its times go back across the seam.
    bool join(const Part& before, Part& after);

    const Cell& cell(qint64 s, int j) const {
        return cells_[size_t(s) * size_t(spans_.values()) + size_t(j)];
    }
    qint64 stretches() const { return qint64(stretches_.size()); }
    // Reads stretches [from, to] (each value's points, with the marks a sequential read
    // gives).
    bool readStretches(qint64 from, qint64 to, Points& out) const;
    // Value j's points in the stretches before each stretch (and in all, at the end), made
    // the first time they are asked for.
    const std::vector<qint64>& pointsBefore(int j) const;
    // The same, telling visitor (a GraphRecord::Visitor) of each point.
    template <class V>
    bool readStretchesWith(qint64 from, qint64 to, V& visitor) const;
    const GraphSeries* pointsOf(qint64 s, int j, std::map<qint64, Points>& cache) const;
    // The first stretch ending at or after t, the last one starting at or before t.
    qint64 firstEndingFrom(double t) const;
    qint64 lastStartingUpTo(double t) const;
    // Value j's nearest point in the stretches before s (step -1: its last there) or after
    // s (step +1: its first there).
    bool pointBeside(qint64 s, int step, int j, std::map<qint64, Points>& cache, double& x,
                     double& y, quint8& flags) const;

    const ArchiveFile* file_ = nullptr;
    mutable std::unique_ptr<GraphRecord> reader_;
    QList<KanWyk> values_;
    qint64 base_ = 0;  // the range's first record
    bool afterOthers_ = false;
    qint64 records_ = 0;
    std::vector<qint64> back_;
    std::vector<Stretch> stretches_;
    // Stretch s, value j at s * values + j. From calloc: a year's summary is tens of
    // megabytes of zeros at first, which the system's fresh pages already are; they are
    // touched by the threads that fill them, not cleared beforehand on this one.
    struct Free {
        void operator()(void* p) const { std::free(p); }
    };
    std::unique_ptr<Cell[], Free> cells_;
    size_t cellCount_ = 0;
    GraphSpans spans_;
    mutable std::vector<std::vector<qint64>> before_;
};

}  // namespace k417
