#include "selection/TimeSort.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <vector>

#include "archive/RecordReader.h"
#include "archive/RecordTime.h"
#include "archive/RegularFile.h"
#include "selection/SelectionOutput.h"
#include "selection/SelectionSource.h"
#include "shell/Progress.h"

namespace k417 {

namespace {

// One record's place: its key and its position in the file, 12 bytes a record. The key
// field holds the packed key times 4 plus how the record starts (0: a run that goes before
// the runs of its key already there, 1: continues the run of the record before, 2: a run
// that goes after them); once the runs of a key are numbered it holds the run's place.
#pragma pack(push, 4)
struct Entry {
    quint64 key;
    quint32 index;
};
#pragma pack(pop)
static_assert(sizeof(Entry) == 12, "an entry per record: keep it small");

// The output is written in slices of this many bytes; each slice gathers its records from
// the source in file order, reading only the blocks that hold them.
constexpr qint64 kSliceBytes = 4 << 20;
constexpr qint64 kReadBlock = 1 << 20;

// Days, the character between date and time, then the second of the day: the text order
// of "yy-mm-dd?hh:nn:ss" for records whose date and time convert.
quint64 packKey(const char* record, const RecordTime& t) {
    const quint64 seconds = static_cast<quint64>(t.toSeconds());
    const quint64 days = seconds / 86400;
    const quint64 second = seconds % 86400;
    return (days * 256 + static_cast<unsigned char>(record[8])) * 86400 + second;
}

// Copies the records to the output in the sorted order, a slice at a time: the slice's
// records are read from the source in file order (only the blocks that hold them) into a
// buffer at their output places, and the buffer is written out.
bool copyInOrder(const SelectionSource& source, const std::vector<Entry>& order,
                 SelectionOutput& out, QByteArray* newestKey) {
    QFile in(source.path);
    if (!RegularFile::open(in)) {
        return false;
    }
    const qint64 length = source.recordLength;
    const qint64 total = qint64(order.size());
    const qint64 perSlice = qMax<qint64>(1, kSliceBytes / length);
    const qint64 perBlock = qMax<qint64>(1, kReadBlock / length);
    QByteArray slice;
    QByteArray block;
    std::vector<std::pair<quint32, quint32>> wanted;  // file index, place in the slice
    for (qint64 first = 0; first < total; first += perSlice) {
        const qint64 n = qMin(perSlice, total - first);
        wanted.clear();
        for (qint64 i = 0; i < n; ++i) {
            wanted.emplace_back(order[size_t(first + i)].index, quint32(i));
        }
        std::sort(wanted.begin(), wanted.end());
        slice.resize(n * length);
        qint64 blockFirst = -1;
        qint64 blockCount = 0;
        for (const auto& [index, place] : wanted) {
            if (blockFirst < 0 || index < blockFirst || index >= blockFirst + blockCount) {
                blockFirst = index;
                blockCount = qMin<qint64>(perBlock, total - index);
                if (!in.seek(source.dataStart + blockFirst * length) ||
                    (block = in.read(blockCount * length)).size() != blockCount * length) {
                    return false;
                }
            }
            std::memcpy(slice.data() + qint64(place) * length,
                        block.constData() + (index - blockFirst) * length, size_t(length));
        }
        for (qint64 i = 0; i < n; ++i) {
            out.writeRecord(slice.constData() + i * length, length);
        }
        if (newestKey && first + n == total) {
            *newestKey = slice.mid((n - 1) * length, 17);
        }
    }
    return true;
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
    // Numbering the runs that way and sorting gives the same order in O(n log n). Only the
    // keys and positions are held; the records are copied from the source afterwards.
    std::vector<Entry> order;
    const qint64 inFile =
        length > 0 ? qMax<qint64>(0, QFileInfo(source.path).size() - source.dataStart) / length : 0;
    order.reserve(static_cast<size_t>(qMin(count, inFile)));
    RecordTime t;
    quint64 previous = 0;
    while (const char* record = count > 0 ? reader.next() : nullptr) {
        if (length < 17 || !RecordReader::whole(record, length) || !t.parse(record, 17)) {
            out.discard();
            result.status = SelectionResult::Status::Corrupted;
            progress.setValue(0);
            progress.setStatus(QStringLiteral("Operation stopped. File contain corrupted records."),
                               Progress::Tone::Failed);
            return result;
        }
        const quint64 key = packKey(record, t);
        const quint64 start = order.empty() ? 2 : key == previous ? 1 : previous < key ? 0 : 2;
        order.push_back({key * 4 + start, static_cast<quint32>(order.size())});
        previous = key;
        if (reader.index() % 4096 == 0) {
            progress.setValue(reader.index());
            progress.pump();
        }
    }
    if (!reader.complete()) {
        out.discard();
        result.status = SelectionResult::Status::Unreadable;
        result.error = RecordReader::shortReadReason();
        progress.setValue(0);
        progress.setStatus(QString(), Progress::Tone::Failed);
        return result;
    }
    if (order.empty()) {
        out.discard();
        result.status = SelectionResult::Status::NothingFound;
        progress.setStatus(QString(), Progress::Tone::Idle);
        return result;
    }
    auto byKey = [](const Entry& x, const Entry& y) {
        return x.key / 4 != y.key / 4 ? x.key < y.key : x.index < y.index;
    };
    if (!std::is_sorted(order.begin(), order.end(), byKey)) {
        std::sort(order.begin(), order.end(), byKey);
    }
    // Within a key, its runs in file order: the first stays, each later one goes before or
    // after all of them. The run's place (biased to stay unsigned) replaces the key.
    constexpr quint64 kMiddle = quint64(1) << 40;
    for (auto group = order.begin(); group != order.end();) {
        auto end = group + 1;
        while (end != order.end() && end->key / 4 == group->key / 4) {
            ++end;
        }
        quint64 runs = 0;
        quint64 run = kMiddle;
        quint32 before = group->index;
        for (auto e = group; e != end; ++e) {
            const quint64 start = e->key % 4;
            if (e != group && (start != 1 || e->index != before + 1)) {
                ++runs;
                run = start == 0 ? kMiddle - runs : kMiddle + runs;
            }
            before = e->index;
            e->key = run;
        }
        if (runs > 0) {
            std::sort(group, end, [](const Entry& x, const Entry& y) {
                return x.key != y.key ? x.key < y.key : x.index < y.index;
            });
        }
        group = end;
    }
    if (!copyInOrder(source, order, out, newestKey)) {
        out.discard();
        result.status = SelectionResult::Status::Unreadable;
        result.error = RecordReader::shortReadReason();
        progress.setStatus(QString(), Progress::Tone::Failed);
        return result;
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
