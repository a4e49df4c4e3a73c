#include "selection/TimeSort.h"

#include <QFile>
#include <algorithm>
#include <cstring>
#include <vector>

#include "archive/RecordReader.h"
#include "archive/RecordTime.h"
#include "selection/SelectionOutput.h"
#include "selection/SelectionSource.h"
#include "shell/Progress.h"

namespace k417 {

namespace {

// One record's place: its key, where its run of equal keys stands among the runs of that
// key, and its position in the file.
struct Entry {
    quint64 key;  // orders exactly as the 17-character key text of a valid record
    qint64 run;   // the run's place among the runs of its key; set once the keys are sorted
    quint32 index;
    qint8 start;  // 0: continues the run of the record before; -1/+1: a run that goes
                  // before/after the runs of its key already there
};

// Days, the character between date and time, then the second of the day: the text order
// of "yy-mm-dd?hh:nn:ss" for records whose date and time convert.
quint64 packKey(const char* record, const RecordTime& t) {
    const quint64 seconds = static_cast<quint64>(t.toSeconds());
    const quint64 days = seconds / 86400;
    const quint64 second = seconds % 86400;
    return (days * 256 + static_cast<unsigned char>(record[8])) * 86400 + second;
}

}  // namespace

SelectionResult TimeSort::run(const SelectionSource& source, const QString& target,
                              Progress& progress, QByteArray* newestKey, const QString& working,
                              const QString& done) {
    SelectionResult result;
    SelectionOutput out;
    result.status = out.open(target, source.path, source.heading);
    if (result.status != SelectionResult::Status::Written) {
        result.error = out.error();
        return result;
    }
    const qint64 length = source.recordLength;
    const qint64 count = source.recordCount;
    progress.setRange(count);
    progress.setValue(0);
    progress.setStatus(working, Progress::Tone::Working);

    RecordReader reader(source.path, source.dataStart, length, count);
    if (count > 0 && !reader.open()) {
        out.discard();
        result.status = SelectionResult::Status::Unreadable;
        progress.setStatus(QString(), Progress::Tone::Failed);
        return result;
    }
    // Inserting each record from the previously inserted one keeps a run of equal keys
    // together in file order; a later run of a key already present goes before all of them
    // when the record before it has a smaller key, after them when it has a greater one.
    // Numbering the runs that way and sorting gives the same order in O(n log n).
    QByteArray records;
    records.reserve(count * length);
    std::vector<Entry> order;
    order.reserve(static_cast<size_t>(count));
    RecordTime t;
    quint64 previous = 0;
    while (const char* record = count > 0 ? reader.next() : nullptr) {
        if (length < 17 || !t.parse(record, 17)) {
            out.discard();
            result.status = SelectionResult::Status::Corrupted;
            progress.setValue(0);
            progress.setStatus(QStringLiteral("Operation stopped. File contain corrupted records."),
                               Progress::Tone::Failed);
            return result;
        }
        const quint64 key = packKey(record, t);
        const qint8 start = order.empty() ? 1 : key == previous ? 0 : previous < key ? -1 : 1;
        order.push_back({key, 0, static_cast<quint32>(order.size()), start});
        previous = key;
        records.append(record, length);
        if (reader.index() % 4096 == 0) {
            progress.setValue(reader.index());
            progress.pump();
        }
    }
    if (order.empty()) {
        out.discard();
        result.status = SelectionResult::Status::NothingFound;
        progress.setStatus(QString(), Progress::Tone::Idle);
        return result;
    }
    auto byKey = [](const Entry& x, const Entry& y) {
        return x.key != y.key ? x.key < y.key : x.index < y.index;
    };
    if (!std::is_sorted(order.begin(), order.end(), byKey)) {
        std::sort(order.begin(), order.end(), byKey);
    }
    // Within a key, its runs in file order: the first stays, each later one goes before or
    // after all of them.
    for (auto group = order.begin(); group != order.end();) {
        auto end = group + 1;
        while (end != order.end() && end->key == group->key) {
            ++end;
        }
        if (end - group > 1) {
            qint64 runs = 0;
            qint64 run = 0;
            for (auto e = group; e != end; ++e) {
                if (e == group) {
                    run = 0;
                } else if (e->start != 0 || e->index != std::prev(e)->index + 1) {
                    ++runs;
                    run = e->start < 0 ? -runs : runs;
                }
                e->run = run;
            }
            if (runs > 0) {
                std::sort(group, end, [](const Entry& x, const Entry& y) {
                    return x.run != y.run ? x.run < y.run : x.index < y.index;
                });
            }
        }
        group = end;
    }
    for (const Entry& e : order) {
        out.writeRecord(records.constData() + qint64(e.index) * length, length);
    }
    if (newestKey) {
        *newestKey = QByteArray(records.constData() + qint64(order.back().index) * length, 17);
    }
    result.count = out.records();
    if (!out.commit()) {
        result.error = out.error();
        result.status = SelectionResult::Status::WriteFailed;
        progress.setStatus(QString(), Progress::Tone::Failed);
        return result;
    }
    result.status = SelectionResult::Status::Written;
    progress.setValue(count);
    progress.setStatus(done, Progress::Tone::Done);
    return result;
}

}  // namespace k417
