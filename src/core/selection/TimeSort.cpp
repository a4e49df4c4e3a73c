#include "selection/TimeSort.h"

#include <QFile>
#include <cstring>
#include <set>

#include "archive/RecordReader.h"
#include "archive/RecordTime.h"
#include "selection/SelectionOutput.h"
#include "selection/SelectionSource.h"
#include "shell/Progress.h"

namespace k417 {

namespace {

struct Node {
    quint64 key;  // orders exactly as the 17-character key text of a valid record
    quint32 index;
};

struct KeyLess {
    bool operator()(const Node& a, const Node& b) const { return a.key < b.key; }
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
    QByteArray records;
    records.reserve(count * length);
    std::multiset<Node, KeyLess> order;
    auto cursor = order.end();
    RecordTime t;
    while (const char* record = count > 0 ? reader.next() : nullptr) {
        if (length < 17 || !t.parse(record, 17)) {
            out.discard();
            result.status = SelectionResult::Status::Corrupted;
            progress.setValue(0);
            progress.setStatus(QStringLiteral("Operation stopped. File contain corrupted records."),
                               Progress::Tone::Failed);
            return result;
        }
        const Node node{packKey(record, t), static_cast<quint32>(reader.index() - 1)};
        records.append(record, length);
        if (cursor == order.end()) {
            cursor = order.insert(node);
        } else if (node.key > cursor->key) {
            auto next = std::next(cursor);
            cursor = order.insert(
                next == order.end() || next->key >= node.key ? next : order.lower_bound(node),
                node);
        } else if (node.key < cursor->key) {
            const bool atHead = cursor == order.begin();
            cursor = order.insert(
                atHead || std::prev(cursor)->key <= node.key ? cursor : order.upper_bound(node),
                node);
        } else {
            cursor = order.insert(std::next(cursor), node);
        }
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
    for (const Node& n : order) {
        out.writeRecord(records.constData() + qint64(n.index) * length, length);
    }
    if (newestKey) {
        *newestKey = QByteArray(records.constData() + qint64(order.rbegin()->index) * length, 17);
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
