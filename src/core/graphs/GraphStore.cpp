#include "graphs/GraphStore.h"

#include <algorithm>

#include "archive/ArchiveFile.h"
#include "shell/Progress.h"

namespace k417 {

GraphStore::GraphStore() = default;
GraphStore::~GraphStore() = default;

bool GraphStore::open(const ArchiveFile& file, const QList<KanWyk>& values, Progress& progress,
                      int parts) {
    const size_t n = size_t(values.size());
    ranges_.clear();
    outOfOrder_ = false;
    valueOutOfOrder_.assign(n, 0);
    inMemory_ = false;
    loose_.clear();
    spans_.reset(n);
    const qint64 count = file.layout().recordCount;
    auto whole = std::make_unique<GraphRange>();
    if (!whole->open(file, values, 0, count, false, progress, parts)) {
        return false;
    }
    std::vector<qint64> cuts;
    if (whole->ordered()) {
        ranges_.push_back(std::move(whole));
    } else {
        cuts = whole->back();
        whole.reset();  // its summary is not kept: free it before the ranges are read
        if (cuts.size() > size_t(GraphRange::kMostBacks)) {
            return openInMemory(file, values, progress);
        }
        // The records between two places where the times go back are in time order.
        cuts.insert(cuts.begin(), 0);
        cuts.push_back(count);
        for (size_t k = 0; k + 1 < cuts.size(); ++k) {
            auto range = std::make_unique<GraphRange>();
            if (!range->open(file, values, cuts[k], cuts[k + 1] - cuts[k], k > 0, progress,
                             parts)) {
                return false;
            }
            if (!range->ordered()) {
                return openInMemory(file, values, progress);  // the file changed between
            }
            ranges_.push_back(std::move(range));
        }
    }
    // Each value's count, extremes and time span from its ranges; out of order when one of
    // them starts before an earlier one ended.
    for (size_t j = 0; j < n; ++j) {
        const int v = int(j);
        for (const auto& r : ranges_) {
            double a = 0, b = 0, lo = 0, hi = 0, before = 0, latest = 0;
            if (!r->spans().timeSpan(v, a, b) || !r->spans().valueSpan(v, lo, hi)) {
                continue;
            }
            if (spans_.timeSpan(v, before, latest) && a < latest) {
                valueOutOfOrder_[j] = 1;
            }
            spans_.add(v, r->points(v), a, b, lo, hi);
        }
        outOfOrder_ = outOfOrder_ || valueOutOfOrder_[j];
    }
    return true;
}

bool GraphStore::openInMemory(const ArchiveFile& file, const QList<KanWyk>& values,
                              Progress& progress) {
    ranges_.clear();
    inMemory_ = true;
    if (!GraphData::read(file, values, loose_, progress, &outOfOrder_)) {
        return false;
    }
    for (int j = 0; j < loose_.size(); ++j) {
        const GraphSeries& p = loose_[j];
        if (!p.x.isEmpty()) {
            const auto [lo, hi] = std::minmax_element(p.y.begin(), p.y.end());
            spans_.add(j, p.x.size(), p.x.first(), p.x.last(), *lo, *hi);
        }
    }
    return true;
}

qint64 GraphStore::summaryBytes() const {
    qint64 sum = 0;
    for (const auto& r : ranges_) {
        sum += r->summaryBytes();
    }
    return sum;
}

void GraphStore::merge(QVector<GraphSeries>& series, int j) const {
    // Points of several ranges, and the points beside each range's view, may interleave. Out
    // of time order, "between" means nothing: only the emergency mark goes along.
    GraphData::putInTimeOrder(series[j],
                              valueOutOfOrder_[size_t(j)]
                                  ? quint8(GraphSeries::Emergency)
                                  : quint8(GraphSeries::Emergency | GraphSeries::BreakBefore));
}

bool GraphStore::view(double from, double to, int columns, QVector<GraphSeries>& out) const {
    const int n = valueCount();
    out = QVector<GraphSeries>(n);
    if (inMemory_) {
        for (int j = 0; j < n; ++j) {
            const GraphSeries& s = loose_[j];
            const qint64 a = std::max<qint64>(
                0, (std::lower_bound(s.x.begin(), s.x.end(), from) - s.x.begin()) - 1);
            const qint64 b = std::min<qint64>(
                s.x.size(), (std::upper_bound(s.x.begin(), s.x.end(), to) - s.x.begin()) + 1);
            out[j].x = s.x.mid(int(a), int(b - a));
            out[j].y = s.y.mid(int(a), int(b - a));
            out[j].flags = s.flags.mid(int(a), int(b - a));
        }
        return true;
    }
    if (ranges_.size() == 1) {
        return ranges_.front()->view(from, to, columns, out);
    }
    // The ranges are drawn as one: a view of many stretches of many ranges is summed up per
    // column in each, even when each alone would be few enough to read whole.
    qint64 inView = 0;
    for (const auto& r : ranges_) {
        inView += r->stretchesIn(from, to);
    }
    for (const auto& r : ranges_) {
        QVector<GraphSeries> part;
        if (!r->view(from, to, columns, part, inView)) {
            return false;
        }
        for (int j = 0; j < n; ++j) {
            out[j].x += part[j].x;
            out[j].y += part[j].y;
            out[j].flags += part[j].flags;
        }
    }
    for (int j = 0; j < n; ++j) {
        merge(out, j);
    }
    return true;
}

std::vector<qint64> GraphStore::pointsIn(double from, double to) const {
    const int n = valueCount();
    std::vector<qint64> sums(size_t(n), 0);
    if (inMemory_) {
        for (int j = 0; j < n; ++j) {
            const GraphSeries& s = loose_[j];
            sums[size_t(j)] = std::upper_bound(s.x.begin(), s.x.end(), to) -
                              std::lower_bound(s.x.begin(), s.x.end(), from);
        }
        return sums;
    }
    for (const auto& r : ranges_) {
        const std::vector<qint64> part = r->pointsIn(from, to);
        for (size_t j = 0; j < part.size() && j < sums.size(); ++j) {
            sums[j] += part[j];
        }
    }
    return sums;
}

bool GraphStore::pointTime(int j, qint64 k, double& x) const {
    if (j < 0 || j >= valueCount() || k < 0 || k >= points(j)) {
        return false;
    }
    if (inMemory_) {
        x = loose_[j].x[int(k)];
        return true;
    }
    if (!valueOutOfOrder_[size_t(j)]) {
        for (const auto& r : ranges_) {
            if (k < r->points(j)) {
                return r->pointTime(j, k, x);
            }
            k -= r->points(j);
        }
        return false;
    }
    // The time of point k of all ranges in time order is the least time with more than k
    // points at or before it: halved down to one double, a count from each range's stretches
    // at each step.
    auto upTo = [&](double t) {
        qint64 sum = 0;
        for (const auto& r : ranges_) {
            sum += r->pointsUpTo(j, t);
        }
        return sum;
    };
    double lo = 0, hi = 0;
    if (!timeSpan(j, lo, hi)) {
        return false;
    }
    if (upTo(lo) > k) {
        x = lo;
        return true;
    }
    for (double mid = lo + (hi - lo) / 2; mid > lo && mid < hi; mid = lo + (hi - lo) / 2) {
        (upTo(mid) > k ? hi : lo) = mid;
    }
    x = hi;
    return true;
}

bool GraphStore::nearest(int j, double at, double& x, double& y) const {
    if (j < 0 || j >= valueCount() || points(j) == 0) {
        return false;
    }
    if (inMemory_) {
        const GraphSeries& all = loose_[j];
        const int k = GraphData::nearestPoint(all, at);
        if (k < 0) {
            return false;
        }
        x = all.x[k];
        y = all.y[k];
        return true;
    }
    bool found = false;
    for (const auto& r : ranges_) {
        double px = 0, py = 0;
        if (!r->nearest(j, at, px, py)) {
            continue;
        }
        const double d = std::abs(px - at);
        const double best = std::abs(x - at);
        if (!found || d < best || (d == best && px > x)) {
            x = px;
            y = py;
            found = true;
        }
    }
    return found;
}

bool GraphStore::all(QVector<GraphSeries>& out) const {
    if (inMemory_) {
        out = loose_;
        return true;
    }
    const int n = valueCount();
    out = QVector<GraphSeries>(n);
    for (const auto& r : ranges_) {
        QVector<GraphSeries> part;
        if (!r->all(part)) {
            out.clear();
            return false;
        }
        for (int j = 0; j < n; ++j) {
            out[j].x += part[j].x;
            out[j].y += part[j].y;
            out[j].flags += part[j].flags;
        }
    }
    for (int j = 0; j < n && ranges_.size() > 1; ++j) {
        merge(out, j);
    }
    return !ranges_.empty();
}

}  // namespace k417
