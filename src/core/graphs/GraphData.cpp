#include "graphs/GraphData.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "archive/ArchiveFile.h"
#include "archive/RecordReader.h"
#include "archive/RecordStatus.h"
#include "archive/RecordTime.h"
#include "archive/ValueText.h"
#include "shell/Progress.h"

namespace k417 {

namespace {

bool noValue(const char* p, int n) {
    for (int i = 0; i + 1 < n; ++i) {
        if ((p[i] == '-' && p[i + 1] == '-') || (p[i] == '*' && p[i + 1] == '*')) {
            return true;
        }
    }
    return false;
}

qint64 recordNumber(const char* p) {
    qint64 n = 0;
    for (int i = 0; i < 6; ++i) {
        if (p[i] < '0' || p[i] > '9') {
            return -1;
        }
        n = n * 10 + (p[i] - '0');
    }
    return n;
}

bool valueOf(const char* p, int n, double& v) {
    if (noValue(p, n)) {
        return false;
    }
    double d = 0;
    if (!ValueText::toNumber(p, n, d)) {
        return false;
    }
    v = double(float(d));  // values are held in single precision
    return true;
}

}  // namespace

bool GraphData::sortByTime(GraphSeries& s) {
    if (std::is_sorted(s.x.begin(), s.x.end())) {
        return false;
    }
    std::vector<int> order(size_t(s.x.size()));
    for (int i = 0; i < s.x.size(); ++i) {
        order[size_t(i)] = i;
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return s.x[a] < s.x[b]; });
    GraphSeries sorted;
    sorted.x.reserve(s.x.size());
    sorted.y.reserve(s.y.size());
    sorted.flags.reserve(s.flags.size());
    for (int i : order) {
        sorted.x.append(s.x[i]);
        sorted.y.append(s.y[i]);
        // Out of time order, "between" means nothing: only the emergency mark goes along.
        sorted.flags.append(s.flags[i] & GraphSeries::Emergency);
    }
    s = std::move(sorted);
    return true;
}

bool GraphData::read(const ArchiveFile& file, const QList<KanWyk>& values,
                     QVector<GraphSeries>& series, Progress& progress, bool* outOfOrder) {
    if (outOfOrder) {
        *outOfOrder = false;
    }
    series = QVector<GraphSeries>(values.size());
    const bool hourly = file.kind() == FileKind::Hourly;
    const qint64 length = file.layout().recordLength;
    const qint64 count = file.layout().recordCount;
    if (length <= 0) {
        return false;
    }
    for (GraphSeries& s : series) {
        s.x.reserve(int(count));
        s.y.reserve(int(count));
        s.flags.reserve(int(count));
    }
    // Per value: something without it came since its last point.
    std::vector<bool> missed(size_t(values.size()), false);
    qint64 lastNumber = -1;
    progress.setRange(count);
    progress.setValue(0);
    progress.setStatus(QStringLiteral("Downloading data from archive file. Wait..."),
                       Progress::Tone::Working);
    RecordReader reader(file.path, file.dataStart, length, count);
    if (count > 0 && !reader.open()) {
        progress.setStatus(QString(), Progress::Tone::Idle);
        return false;
    }
    RecordTime t;
    std::vector<int> semis;
    while (const char* rec = count > 0 ? reader.next() : nullptr) {
        if (reader.index() % 4096 == 0) {
            progress.setValue(reader.index());
            progress.pump();
        }
        if (!RecordReader::whole(rec, length)) {
            return false;  // records not evenly laid out: no graph of them
        }
        // The record number (six digits before the code word and line end); a jump breaks
        // every value's line. Computed records carry 000000 and never break.
        const qint64 number = length >= 13 ? recordNumber(rec + length - 13) : -1;
        const bool jump = number > 0 && lastNumber > 0 && number != lastNumber + 1 &&
                          !(lastNumber == 999999 && number <= 1);
        lastNumber = number;
        if (jump) {
            std::fill(missed.begin(), missed.end(), true);
        }
        if (length < 22 || !RecordStatus::hasData(rec[20]) || !t.parse(rec, 17)) {
            std::fill(missed.begin(), missed.end(), true);
            continue;
        }
        const double x = t.sinceEpoch();
        if (hourly) {
            semis.clear();
            for (int i = 0; i < length; ++i) {
                if (rec[i] == ';') {
                    semis.push_back(i);
                }
            }
        }
        for (int j = 0; j < values.size(); ++j) {
            const int k = values[j].nrkan;
            const char* field = nullptr;
            int size = 0;
            if (hourly) {
                const size_t before = size_t(k) + 3;
                if (before + 1 >= semis.size()) {
                    continue;
                }
                field = rec + semis[before] + 1;
                size = semis[before + 1] - semis[before] - 1;
            } else {
                const qint64 at = 22 + 7LL * k;
                if (at + 6 > length) {
                    continue;
                }
                field = rec + at;
                size = 6;
            }
            double v = 0;
            if (valueOf(field, size, v)) {
                quint8 flags = 0;
                if (std::memchr(field, 'a', size_t(size))) {
                    flags |= GraphSeries::Emergency;
                }
                if (missed[size_t(j)] && !series[j].x.isEmpty()) {
                    flags |= GraphSeries::BreakBefore;
                }
                missed[size_t(j)] = false;
                series[j].x.append(x);
                series[j].y.append(v);
                series[j].flags.append(flags);
            } else {
                missed[size_t(j)] = true;
            }
        }
    }
    progress.setValue(0);
    progress.setStatus(QString(), Progress::Tone::Idle);
    for (GraphSeries& s : series) {
        if (sortByTime(s) && outOfOrder) {
            *outOfOrder = true;
        }
    }
    return count == 0 || reader.complete();  // a file cut short under us is no graph
}

int GraphData::screens(int n, const QList<int>& counts) {
    const int most = counts.isEmpty() ? 0 : *std::max_element(counts.begin(), counts.end());
    if (n <= 0 || most == 0) {
        return 1;
    }
    return (most + n - 1) / n;
}

bool GraphData::screenRange(int n, int page, const QVector<double>& x, double& from, double& to) {
    if (n <= 0 || x.isEmpty()) {
        return false;
    }
    const int last = int(x.size()) - 1;
    int first = n * (page - 1);
    if (first > last) {
        first = qMax(0, last - n + 1);  // beyond the points: the last full screen
    }
    from = x[first];
    to = x[qMin(last, first + n - 1)];
    return true;
}

void GraphData::toPercent(QVector<double>& y) {
    if (y.isEmpty()) {
        return;
    }
    const auto [lo, hi] = std::minmax_element(y.begin(), y.end());
    const double m = *lo;
    const double r = *hi - m;
    for (double& v : y) {
        v = r == 0 ? 50.0 : (v - m) * 100.0 / r;
    }
}

}  // namespace k417
