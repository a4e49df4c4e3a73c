#include "graphs/GraphRange.h"

#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <thread>

#include "archive/ArchiveFile.h"
#include "graphs/GraphRecord.h"
#include "shell/Progress.h"

namespace k417 {

namespace {

// A view of no more records than this per pixel column reads them all.
constexpr qint64 kRecordsPerColumn = 64;

void append(GraphSeries& s, double x, double y, quint8 flags) {
    s.x.append(x);
    s.y.append(y);
    s.flags.append(flags);
}

// The pixel column of the time t in a view from `from` of columns width wide.
qint64 columnAt(double t, double from, double width) {
    return qint64(std::floor((t - from) / width));
}

// One pixel column of one value while a wide view is summed up.
struct Column {
    qint64 index = 0;
    qint64 count = 0;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    double lowest = 0, highest = 0;
    bool breakFirst = false;
    bool hasEmergency = false;
    double emergency = 0;

    void add(qint64 column, qint64 n, double firstX, double first, double lastX, double last,
             double lo, double hi, bool brokeBefore, bool emergent, double emergencyValue,
             double from, double width, GraphSeries& out) {
        if (count > 0 && column != index) {
            flush(from, width, out);
        }
        if (count == 0) {
            index = column;
            x0 = firstX;
            y0 = first;
            lowest = lo;
            highest = hi;
            breakFirst = brokeBefore;
        }
        lowest = std::min(lowest, lo);
        highest = std::max(highest, hi);
        x1 = lastX;
        y1 = last;
        count += n;
        if (emergent && !hasEmergency) {
            hasEmergency = true;
            emergency = emergencyValue;
        }
    }

    void flush(double from, double width, GraphSeries& out) {
        if (count == 0) {
            return;
        }
        const quint8 breaks = breakFirst ? GraphSeries::BreakBefore : 0;
        if (count == 1) {
            append(out, x0, y0, quint8(breaks | (hasEmergency ? GraphSeries::Emergency : 0)));
        } else {
            // All at the column's middle (kept between its own first and last time, so the
            // times stay in order): a vertical stroke from lowest to highest, joined to the
            // columns beside it by the first and last values.
            const double x = std::clamp(from + (double(index) + 0.5) * width, x0, x1);
            append(out, x, y0, breaks);
            append(out, x, lowest, 0);
            append(out, x, highest, 0);
            if (hasEmergency) {
                append(out, x, emergency, GraphSeries::Emergency);
            }
            append(out, x, y1, 0);
        }
        count = 0;
        hasEmergency = false;
    }
};

}  // namespace

GraphRange::GraphRange() = default;
GraphRange::~GraphRange() = default;

bool GraphRange::open(const ArchiveFile& file, const QList<KanWyk>& values, qint64 first,
                      qint64 count, bool afterOthers, Progress& progress, int parts) {
    afterOthers_ = afterOthers;
    file_ = &file;
    values_ = values;
    reader_.reset();
    const size_t n = size_t(values.size());
    base_ = first;
    records_ = std::max<qint64>(0, std::min(count, file.layout().recordCount - first));
    back_.clear();
    spans_.reset(n);
    before_.clear();
    stretches_.clear();
    cells_.reset();
    cellCount_ = 0;
    if (file.layout().recordLength <= 0) {
        return false;
    }
    const qint64 stretchCount = (records_ + kStretch - 1) / kStretch;
    stretches_.assign(size_t(stretchCount), Stretch());
    stretches_.shrink_to_fit();
    cellCount_ = size_t(stretchCount) * n;
    cells_.reset(static_cast<Cell*>(std::calloc(std::max<size_t>(1, cellCount_), sizeof(Cell))));
    if (!cells_) {
        cellCount_ = 0;
        return false;
    }

    progress.setRange(records_);
    progress.setValue(0);
    progress.setStatus(QStringLiteral("Downloading data from archive file. Wait..."),
                       Progress::Tone::Working);
    // A large file is read in parts (each fills its own stretches) on every core, each core
    // taking the next part when it is done with one: a core slowed by other work reads fewer.
    // The parts are then joined at their seams. This thread's reading reports.
    const int cores = std::max(1, QThread::idealThreadCount());
    if (parts <= 0) {
        parts =
            records_ >= 1000000 ? int(std::max<qint64>(cores, stretchCount / kPartStretches)) : 1;
    }
    parts = int(std::max<qint64>(1, std::min<qint64>(parts, stretchCount)));
    std::vector<Part> part(static_cast<size_t>(parts));
    for (int k = 0; k < parts; ++k) {
        part[size_t(k)].first = stretchCount * k / parts * kStretch;
        part[size_t(k)].end = std::min(records_, stretchCount * (k + 1) / parts * kStretch);
    }
    Reading reading;
    reading.progress = &progress;
    reading.clock.start();
    auto work = [this, &part, &reading, parts](bool reports) {
        GraphRecord record(*file_, values_, base_);
        for (int k; !reading.failed && (k = reading.next++) < parts;) {
            Part& p = part[size_t(k)];
            // A part is read as if the range began there (its seams are joined after); the
            // range's start follows what came before it.
            record.startAfter(std::vector<char>(values_.size(), p.first == 0 && afterOthers_), -1);
            scan(p, record, reading, reports);
            reading.done += p.end - p.first;
            if (!p.read) {
                reading.failed = true;
            }
        }
    };
    std::vector<std::thread> workers;
    for (int k = 1; k < std::min(parts, std::min(cores, 4)); ++k) {
        workers.emplace_back(work, false);
    }
    work(true);
    for (std::thread& w : workers) {
        w.join();
    }
    progress.setValue(0);
    progress.setStatus(QString(), Progress::Tone::Idle);
    bool backwards = false;
    for (int k = 0; k < parts; ++k) {
        if (!part[size_t(k)].read) {
            return false;
        }
        backwards = backwards || part[size_t(k)].backwards;
        // Every seam is joined, also after times went back: each place is told.
        if (k > 0 && !join(part[size_t(k - 1)], part[size_t(k)])) {
            backwards = true;
        }
    }
    if (backwards) {
        // Where the times went back, for the store to read the range in pieces that keep
        // time order; no lookup by time is made in this one.
        for (int k = 0; k < parts; ++k) {
            const Part& p = part[size_t(k)];
            back_.insert(back_.end(), p.back.begin(), p.back.end());
        }
        std::sort(back_.begin(), back_.end());
        back_.erase(std::unique(back_.begin(), back_.end()), back_.end());
        stretches_ = {};
        cells_.reset();
        cellCount_ = 0;
        return true;
    }
    // Each value's count and extremes from its stretches; its first and last time from the
    // first and last stretch holding it.
    std::map<qint64, Points> cache;
    for (size_t j = 0; j < n; ++j) {
        qint64 firstStretch = -1;
        qint64 lastStretch = -1;
        qint64 count = 0;
        double lowest = 0, highest = 0;
        for (qint64 s = 0; s < stretchCount; ++s) {
            const Cell& c = cell(s, int(j));
            if (c.count == 0) {
                continue;
            }
            lowest = count == 0 ? c.lowest : std::min<double>(lowest, c.lowest);
            highest = count == 0 ? c.highest : std::max<double>(highest, c.highest);
            firstStretch = count == 0 ? s : firstStretch;
            count += c.count;
            lastStretch = s;
        }
        if (firstStretch >= 0) {
            const GraphSeries* a = pointsOf(firstStretch, int(j), cache);
            const GraphSeries* b = pointsOf(lastStretch, int(j), cache);
            if (!a || !b || a->x.isEmpty() || b->x.isEmpty()) {
                return false;
            }
            spans_.add(int(j), count, a->x.first(), b->x.last(), lowest, highest);
        }
    }
    return true;
}

void GraphRange::scan(Part& part, GraphRecord& record, Reading& reading, bool reports) {
    // Each value's extremes and last value in the stretch being read: the usual fields as
    // hundredths (no float for each), the others as floats; made floats at its end.
    struct Running {
        int low = std::numeric_limits<int>::max();
        int high = std::numeric_limits<int>::min();
        int last = 0;
        float lowF = std::numeric_limits<float>::infinity();
        float highF = -std::numeric_limits<float>::infinity();
        float lastF = 0;
        bool usual = false, other = false, lastUsual = false;
    };
    struct Summing : GraphRecord::Visitor {
        GraphRange& store;
        Part& part;
        Reading& reading;
        bool reports;
        GraphRecord& record;
        size_t n;
        double carry = -std::numeric_limits<double>::infinity();
        double lastTime = carry;
        bool stretchData = false;
        qint64 s = 0;       // the stretch of the run told
        bool ends = false;  // the run ends its stretch or the part
        Cell* cells = nullptr;
        std::vector<Running> running;
        Running now;  // of the value being read

        Summing(GraphRange& st, Part& p, Reading& rd, bool rp, GraphRecord& r)
            : store(st),
              part(p),
              reading(rd),
              reports(rp),
              record(r),
              n(size_t(st.valueCount())),
              running(size_t(st.valueCount())) {}

        void rows(qint64 at, int size) {
            const qint64 first = at - store.base_;  // in the range
            // The window breathes a few times a second, not at every block: drawing its
            // gauge would slow the reading it shows.
            if (reports && first % 16384 == 0 && reading.clock.elapsed() >= 100) {
                reading.clock.start();
                reading.progress->setValue(reading.done + first - part.first);
                reading.progress->pump();
            }
            if (first == part.first) {
                part.firstNumber = record.number(0);
            }
            s = first / kStretch;
            Stretch& stretch = store.stretches_[size_t(s)];
            cells = &store.cells_[size_t(s) * n];
            if (first % kStretch == 0) {
                stretch.t0 = stretch.t1 = carry;
                stretchData = false;
                std::fill(running.begin(), running.end(), Running());
            }
            for (int k = 0; k < size; ++k) {
                if (!record.hasData(k)) {
                    continue;
                }
                const double t = record.time(k);
                if (t < lastTime) {
                    part.backwards = true;
                    if (part.back.size() <= size_t(kMostBacks)) {
                        part.back.push_back(at + k);
                    }
                }
                if (part.firstData < 0) {
                    part.firstData = s;
                    part.firstDataRecord = at + k;
                    part.firstTime = t;
                }
                lastTime = t;
                if (!stretchData) {
                    stretch.t0 = t;
                    stretchData = true;
                }
                stretch.t1 = carry = t;
            }
            const qint64 end = first + size;
            ends = end % kStretch == 0 || end == part.end;
            if (ends) {
                stretch.lastNumber = record.number(size - 1);
            }
        }
        void start(int j) { now = running[size_t(j)]; }
        void point(int j, const GraphRecord::Point& p) {
            Cell& c = cells[j];
            if (c.count == 0) {
                c.first = float(p.value());
                if (p.brokeBefore) {
                    c.flags |= BreakAtFirst;
                }
            }
            ++c.count;
            now.lastUsual = p.usual;
            if (p.usual) {
                now.low = std::min(now.low, p.hundredths);
                now.high = std::max(now.high, p.hundredths);
                now.last = p.hundredths;
                now.usual = true;
            } else {
                const float fy = float(p.y);
                now.lowF = std::min(now.lowF, fy);
                now.highF = std::max(now.highF, fy);
                now.lastF = fy;
                now.other = true;
            }
            if (p.emergency && !(c.flags & HasEmergency)) {
                c.flags |= HasEmergency;
                c.emergency = float(p.value());
            }
        }
        void end(int j, bool missed) {
            running[size_t(j)] = now;
            if (!ends) {
                return;
            }
            Cell& c = cells[j];
            if (now.usual) {
                c.lowest = RecordLayout::fromHundredths(now.low);
                c.highest = RecordLayout::fromHundredths(now.high);
            }
            if (now.other) {
                c.lowest = now.usual ? std::min(c.lowest, now.lowF) : now.lowF;
                c.highest = now.usual ? std::max(c.highest, now.highF) : now.highF;
            }
            if (c.count > 0) {
                c.last = now.lastUsual ? RecordLayout::fromHundredths(now.last) : now.lastF;
            }
            if (missed) {
                c.flags |= MissedAtEnd;
            }
        }
    };
    Summing summing(*this, part, reading, reports, record);
    part.read = record.read(base_ + part.first, part.end - part.first, summing);
    part.lastTime = summing.lastTime;
    part.carry = summing.carry;
}

bool GraphRange::join(const Part& before, Part& after) {
    const size_t n = size_t(valueCount());
    const qint64 first = after.first / kStretch;
    const qint64 end = (after.end + kStretch - 1) / kStretch;
    // Stretches without data before the part's first record with data carry the time
    // before them, as one reading from the start would have.
    for (qint64 s = first; s < end && (after.firstData < 0 || s < after.firstData); ++s) {
        stretches_[size_t(s)].t0 = stretches_[size_t(s)].t1 = before.carry;
    }
    after.carry = after.firstData < 0 ? before.carry : after.carry;
    after.lastTime = after.firstData < 0 ? before.lastTime : after.lastTime;
    // What came before the seam (a miss at the end of the part before, a jump in the
    // numbers across it) breaks each value's first point after it, and every stretch
    // without the value up to there ends missing it.
    const Cell* last = &cells_[size_t(first - 1) * n];
    const bool jump =
        !RecordLayout::follows(stretches_[size_t(first - 1)].lastNumber, after.firstNumber);
    for (size_t j = 0; j < n; ++j) {
        if (!jump && !(last[j].flags & MissedAtEnd)) {
            continue;
        }
        for (qint64 s = first; s < end; ++s) {
            Cell& c = cells_[size_t(s) * n + j];
            if (c.count > 0) {
                c.flags |= BreakAtFirst;
                break;
            }
            c.flags |= MissedAtEnd;
        }
    }
    if (after.firstData >= 0 && before.lastTime > after.firstTime) {
        after.back.push_back(after.firstDataRecord);
        return false;
    }
    return true;
}

qint64 GraphRange::summaryBytes() const {
    return qint64(stretches_.capacity() * sizeof(Stretch) + cellCount_ * sizeof(Cell));
}

qint64 GraphRange::firstEndingFrom(double t) const {
    return std::lower_bound(stretches_.begin(), stretches_.end(), t,
                            [](const Stretch& s, double v) { return s.t1 < v; }) -
           stretches_.begin();
}

qint64 GraphRange::lastStartingUpTo(double t) const {
    return (std::upper_bound(stretches_.begin(), stretches_.end(), t,
                             [](double v, const Stretch& s) { return v < s.t0; }) -
            stretches_.begin()) -
           1;
}

template <class V>
bool GraphRange::readStretchesWith(qint64 from, qint64 to, V& visitor) const {
    if (from > to) {
        return true;
    }
    // One reader for every read of the open graph: its file stays open.
    if (!reader_) {
        reader_ = std::make_unique<GraphRecord>(*file_, values_, base_);
    }
    GraphRecord& record = *reader_;
    const int n = valueCount();
    std::vector<char> missed(static_cast<size_t>(n), 0);
    for (int j = 0; j < n; ++j) {
        missed[size_t(j)] = from > 0 ? (cell(from - 1, j).flags & MissedAtEnd) != 0 : afterOthers_;
    }
    record.startAfter(missed, from > 0 ? stretches_[size_t(from - 1)].lastNumber : -1);
    const qint64 first = base_ + from * kStretch;
    const qint64 end = base_ + std::min(records_, (to + 1) * kStretch);
    return record.read(first, end - first, visitor);
}

bool GraphRange::readStretches(qint64 from, qint64 to, Points& out) const {
    out = Points(valueCount());
    struct Collecting : GraphRecord::Visitor {
        Points& out;
        explicit Collecting(Points& o) : out(o) {}
        void point(int j, const GraphRecord::Point& p) {
            append(out[j], p.time, p.value(),
                   quint8((p.emergency ? GraphSeries::Emergency : 0) |
                          (p.brokeBefore ? GraphSeries::BreakBefore : 0)));
        }
    } collecting(out);
    return readStretchesWith(from, to, collecting);
}

const GraphSeries* GraphRange::pointsOf(qint64 s, int j, std::map<qint64, Points>& cache) const {
    auto it = cache.find(s);
    if (it == cache.end()) {
        Points p;
        if (!readStretches(s, s, p)) {
            return nullptr;
        }
        it = cache.emplace(s, std::move(p)).first;
    }
    return &it->second[j];
}

bool GraphRange::pointBeside(qint64 s, int step, int j, std::map<qint64, Points>& cache, double& x,
                             double& y, quint8& flags) const {
    for (qint64 q = s + step; q >= 0 && q < stretches(); q += step) {
        if (cell(q, j).count == 0) {
            continue;
        }
        const GraphSeries* p = pointsOf(q, j, cache);
        if (!p || p->x.isEmpty()) {
            return false;
        }
        const int k = step < 0 ? int(p->x.size()) - 1 : 0;
        x = p->x[k];
        y = p->y[k];
        flags = p->flags[k];
        return true;
    }
    return false;
}

qint64 GraphRange::stretchesIn(double from, double to) const {
    return std::max<qint64>(0, lastStartingUpTo(to) - firstEndingFrom(from) + 1);
}

bool GraphRange::view(double from, double to, int columns, QVector<GraphSeries>& out,
                      qint64 inView) const {
    const int n = valueCount();
    out = Points(n);
    if (stretches_.empty()) {
        return true;
    }
    columns = std::max(1, columns);
    const qint64 a = firstEndingFrom(from);
    const qint64 b = lastStartingUpTo(to);
    // Whether every record is read, and whether stretches go to the column of their middle,
    // depends on all the stretches drawn (those of other ranges in view too).
    inView = inView < 0 ? std::max<qint64>(0, b - a + 1) : inView;
    std::map<qint64, Points> cache;
    for (int j = 0; j < n; ++j) {
        double x = 0, y = 0;
        quint8 f = 0;
        if (pointBeside(a, -1, j, cache, x, y, f)) {
            append(out[j], x, y, f);
        }
    }
    if (b >= a && inView * kStretch <= kRecordsPerColumn * columns) {
        Points in;
        if (!readStretches(a, b, in)) {
            return false;
        }
        for (int j = 0; j < n; ++j) {
            out[j].x += in[j].x;
            out[j].y += in[j].y;
            out[j].flags += in[j].flags;
        }
    } else if (b >= a) {
        const double width = (to - from) / columns;
        auto columnOf = [&](double t) { return columnAt(t, from, width); };
        const bool crowded = inView >= 8 * qint64(columns);
        std::vector<Column> acc(static_cast<size_t>(n));
        for (qint64 s = a; s <= b; ++s) {
            const Stretch& st = stretches_[size_t(s)];
            bool any = false;
            for (int j = 0; j < n && !any; ++j) {
                any = cell(s, j).count > 0;
            }
            if (!any) {
                continue;
            }
            // A stretch inside a column is summed up there. With many stretches a column, one
            // across an edge goes to the column of its middle: its points move less than a
            // sixteenth of a column.
            // Never a stretch across a pause longer than a column (its points lie far apart),
            // nor one across the view's edge (its points outside are not drawn inside).
            const bool narrow = st.t1 - st.t0 <= width && st.t0 >= from && st.t1 <= to;
            const qint64 c = crowded && narrow ? columnOf((st.t0 + st.t1) / 2) : columnOf(st.t0);
            if ((crowded && narrow) || (columnOf(st.t1) == c && st.t0 >= from && st.t1 <= to)) {
                for (int j = 0; j < n; ++j) {
                    const Cell& k = cell(s, j);
                    if (k.count > 0) {
                        acc[size_t(j)].add(c, k.count, st.t0, k.first, st.t1, k.last, k.lowest,
                                           k.highest, k.flags & BreakAtFirst,
                                           k.flags & HasEmergency, k.emergency, from, width,
                                           out[j]);
                    }
                }
                continue;
            }
            // A stretch across a column's edge: each of its points in its own column, read
            // with the stretches like it that follow.
            qint64 e = s;
            while (e < b &&
                   columnOf(stretches_[size_t(e + 1)].t0) !=
                       columnOf(stretches_[size_t(e + 1)].t1) &&
                   !crowded) {
                ++e;
            }
            // Each point goes to its column as it is read.
            struct Adding : GraphRecord::Visitor {
                std::vector<Column>& acc;
                Points& out;
                double from, width;
                Adding(std::vector<Column>& a, Points& o, double f, double w)
                    : acc(a), out(o), from(f), width(w) {}
                void point(int j, const GraphRecord::Point& p) {
                    const double v = p.value();
                    acc[size_t(j)].add(columnAt(p.time, from, width), 1, p.time, v, p.time, v, v, v,
                                       p.brokeBefore, p.emergency, v, from, width, out[j]);
                }
            } adding(acc, out, from, width);
            if (!readStretchesWith(s, e, adding)) {
                return false;
            }
            s = e;
        }
        for (int j = 0; j < n; ++j) {
            acc[size_t(j)].flush(from, width, out[j]);
        }
    }
    for (int j = 0; j < n; ++j) {
        double x = 0, y = 0;
        quint8 f = 0;
        if (pointBeside(std::max(a - 1, b), +1, j, cache, x, y, f)) {
            append(out[j], x, y, f);
        }
    }
    return true;
}

std::vector<qint64> GraphRange::pointsIn(double from, double to) const {
    const int n = valueCount();
    std::vector<qint64> sums(size_t(n), 0);
    const qint64 a = firstEndingFrom(from);
    const qint64 b = lastStartingUpTo(to);
    std::map<qint64, Points> cache;  // the edge stretches, read once for every value
    for (int j = 0; j < n; ++j) {
        qint64& sum = sums[size_t(j)];
        for (qint64 s = a; s <= b; ++s) {
            sum += cell(s, j).count;
        }
        // Where the count decides something (the point marks), the stretches at the edges
        // are counted point by point.
        if (sum > 0 && sum < 1000000) {
            const qint64 edges[] = {a, b};
            for (int e = 0; e < (a == b ? 1 : 2); ++e) {
                const GraphSeries* p =
                    cell(edges[e], j).count > 0 ? pointsOf(edges[e], j, cache) : nullptr;
                for (int k = 0; p && k < p->x.size(); ++k) {
                    sum -= (p->x[k] < from || p->x[k] > to) ? 1 : 0;
                }
            }
        }
    }
    return sums;
}

const std::vector<qint64>& GraphRange::pointsBefore(int j) const {
    if (before_.size() != size_t(valueCount())) {
        before_.assign(size_t(valueCount()), {});
    }
    std::vector<qint64>& before = before_[size_t(j)];
    if (before.empty()) {
        before.resize(size_t(stretches()) + 1, 0);
        for (qint64 s = 0; s < stretches(); ++s) {
            before[size_t(s) + 1] = before[size_t(s)] + cell(s, j).count;
        }
    }
    return before;
}

qint64 GraphRange::pointsUpTo(int j, double t) const {
    if (j < 0 || j >= valueCount() || points(j) == 0) {
        return 0;
    }
    // The stretches ending by t count whole; those after, up to the first starting after t,
    // point by point (one, unless several share a time).
    const qint64 u = std::upper_bound(stretches_.begin(), stretches_.end(), t,
                                      [](double v, const Stretch& st) { return v < st.t1; }) -
                     stretches_.begin();
    qint64 sum = pointsBefore(j)[size_t(u)];
    std::map<qint64, Points> cache;
    for (qint64 s = u; s < stretches() && stretches_[size_t(s)].t0 <= t; ++s) {
        const GraphSeries* p = cell(s, j).count > 0 ? pointsOf(s, j, cache) : nullptr;
        for (int k = 0; p && k < p->x.size() && p->x[k] <= t; ++k) {
            ++sum;
        }
    }
    return sum;
}

bool GraphRange::pointTime(int j, qint64 k, double& x) const {
    if (j < 0 || j >= valueCount() || k < 0 || k >= points(j)) {
        return false;
    }
    const std::vector<qint64>& before = pointsBefore(j);
    const qint64 s = (std::upper_bound(before.begin(), before.end(), k) - before.begin()) - 1;
    Points p;
    if (s < 0 || s >= stretches() || !readStretches(s, s, p) ||
        k - before[size_t(s)] >= p[j].x.size()) {
        return false;
    }
    x = p[j].x[int(k - before[size_t(s)])];
    return true;
}

bool GraphRange::nearest(int j, double at, double& x, double& y) const {
    if (j < 0 || j >= valueCount() || points(j) == 0) {
        return false;
    }
    GraphSeries near;
    const qint64 s = std::min(firstEndingFrom(at), stretches() - 1);
    std::map<qint64, Points> cache;
    double px = 0, py = 0;
    quint8 f = 0;
    if (pointBeside(s, -1, j, cache, px, py, f)) {
        append(near, px, py, f);
    }
    if (const GraphSeries* p = cell(s, j).count > 0 ? pointsOf(s, j, cache) : nullptr) {
        near.x += p->x;
        near.y += p->y;
    }
    if (pointBeside(s, +1, j, cache, px, py, f)) {
        append(near, px, py, f);
    }
    const int k = GraphData::nearestPoint(near, at);
    if (k < 0) {
        return false;
    }
    x = near.x[k];
    y = near.y[k];
    return true;
}

bool GraphRange::all(QVector<GraphSeries>& out) const {
    if (!file_ || !readStretches(0, stretches() - 1, out)) {
        out.clear();
        return false;
    }
    for (GraphSeries& s : out) {
        if (!s.flags.isEmpty() && !afterOthers_) {
            s.flags[0] &=
                quint8(~GraphSeries::BreakBefore);  // nothing before the first to break from
        }
    }
    return true;
}

}  // namespace k417
