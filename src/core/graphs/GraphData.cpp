/*
 * Builds one series of points per chosen value by visiting every record of an archive through
 * GraphRecord, then sorts any series whose times went back. It also holds the arithmetic for
 * paging by screens of n points, for finding the nearest point by binary search, and for scaling Y
 * to a percentage of its own range. read shows progress through Progress while the visitor
 * collects points and clears it afterwards.
 */
#include "graphs/GraphData.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "archive/ArchiveFile.h"
#include "graphs/GraphRecord.h"
#include "shell/Progress.h"

namespace k417 {

bool GraphData::sortByTime(GraphSeries& s) {
    if (std::is_sorted(s.x.begin(), s.x.end())) {
        return false;
    }
    // Out of time order, "between" means nothing: only the emergency mark goes along.
    putInTimeOrder(s, GraphSeries::Emergency);
    return true;
}

void GraphData::putInTimeOrder(GraphSeries& s, quint8 keep) {
    std::vector<int> order(size_t(s.x.size()));
    for (int i = 0; i < s.x.size(); ++i) {
        order[size_t(i)] = i;
    }
    // Sorting indices with stable_sort keeps points of equal time in file order while x, y and
    // flags move together.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return s.x[a] < s.x[b]; });
    GraphSeries sorted;
    sorted.x.reserve(s.x.size());
    sorted.y.reserve(s.y.size());
    sorted.flags.reserve(s.flags.size());
    for (int i : order) {
        sorted.x.append(s.x[i]);
        sorted.y.append(s.y[i]);
        sorted.flags.append(s.flags[i] & keep);
    }
    s = std::move(sorted);
}

int GraphData::nearestPoint(const GraphSeries& s, double at) {
    if (s.x.isEmpty()) {
        return -1;
    }
    auto it = std::lower_bound(s.x.begin(), s.x.end(), at);
    // lower_bound gives the first point at or after at; the point before it is taken only when
    // strictly nearer. Example: with points at 10 and 20, at 15 gives index 1, the later one.
    if (it == s.x.end() || (it != s.x.begin() && at - *(it - 1) < *it - at)) {
        it = it == s.x.begin() ? it : it - 1;
    }
    return int(it - s.x.begin());
}

bool GraphData::read(const ArchiveFile& file, const QList<KanWyk>& values,
                     QVector<GraphSeries>& series, Progress& progress, bool* outOfOrder) {
    if (outOfOrder) {
        *outOfOrder = false;
    }
    series = QVector<GraphSeries>(values.size());
    const qint64 length = file.layout().recordLength;
    const qint64 count = file.layout().recordCount;
    // Without a record length nothing is read, but series is already sized, so callers still get
    // one empty series per value.
    if (length <= 0) {
        return false;
    }
    progress.setRange(count);
    progress.setValue(0);
    progress.setStatus(QStringLiteral("Downloading data from archive file. Wait..."),
                       Progress::Tone::Working);
    struct Collecting : GraphRecord::Visitor {
        QVector<GraphSeries>& series;
        Progress& progress;
        explicit Collecting(QVector<GraphSeries>& s, Progress& p) : series(s), progress(p) {}
        void rows(qint64 first, int) {
            // Progress moves only when a block begins at a multiple of 4096 records, so the window
            // is not redrawn for every block.
            if (first % 4096 == 0) {
                progress.setValue(first);
                progress.pump();
            }
        }
        void point(int j, const GraphRecord::Point& p) {
            GraphSeries& s = series[j];
            quint8 flags = p.emergency ? GraphSeries::Emergency : 0;
            // A break is never marked on a series' first point, since there is nothing before it
            // to break from.
            if (p.brokeBefore && !s.x.isEmpty()) {
                flags |= GraphSeries::BreakBefore;
            }
            s.x.append(p.time);
            s.y.append(p.value());
            s.flags.append(flags);
        }
    } collecting(series, progress);
    GraphRecord record(file, values);
    const bool read = record.read(0, count, collecting);
    progress.setValue(0);
    progress.setStatus(QString(), Progress::Tone::Idle);
    for (GraphSeries& s : series) {
        // Every series is sorted even after one has been found out of order; outOfOrder only
        // records that some were.
        if (sortByTime(s) && outOfOrder) {
            *outOfOrder = true;
        }
    }
    return read;
}

int GraphData::screens(int n, const QList<int>& counts) {
    const int most = counts.isEmpty() ? 0 : *std::max_element(counts.begin(), counts.end());
    if (n <= 0 || most == 0) {
        return 1;
    }
    // Rounds up: 250 points at 100 a screen give 3 screens.
    return (most + n - 1) / n;
}

bool GraphData::screenRange(int n, int page, qint64 points,
                            const std::function<bool(qint64, double&)>& timeOf, double& from,
                            double& to) {
    if (n <= 0 || points <= 0) {
        return false;
    }
    const qint64 last = points - 1;
    qint64 first = qint64(n) * (page - 1);
    if (first > last) {
        // Example: with 250 points, n 100 and page 5, first is 400, past the last point; it
        // becomes 150, so the screen shows points 150 to 249.
        first = qMax<qint64>(0, last - n + 1);  // beyond the points: the last full screen
    }
    return timeOf(first, from) && timeOf(qMin(last, first + n - 1), to);
}

void GraphData::toPercent(QVector<double>& y) {
    if (y.isEmpty()) {
        return;
    }
    // Scaled against this vector's own lowest and highest values. With lowest 10 and highest 30,
    // the value 25 becomes 75.
    const auto [lo, hi] = std::minmax_element(y.begin(), y.end());
    const double lowest = *lo;
    const double highest = *hi;
    for (double& v : y) {
        v = percentOf(v, lowest, highest);
    }
}

}  // namespace k417
