#include "graphs/GraphRecord.h"

#include <algorithm>

#include "archive/ArchiveFile.h"
#include "archive/RecordReader.h"
#include "archive/RecordStatus.h"

namespace k417 {

GraphRecord::GraphRecord(const ArchiveFile& file, const QList<KanWyk>& values)
    : file_(file), layout_(file.recordLayout()) {
    for (const KanWyk& v : values) {
        fields_.push_back(v.nrkan);
    }
    const size_t n = fields_.size();
    missed_.assign(n, false);
    has_.assign(n, 0);
    y_.assign(n, 0.0);
    emergency_.assign(n, 0);
    brokeBefore_.assign(n, 0);
}

void GraphRecord::startAfter(const std::vector<bool>& missed, qint64 number) {
    missed_ = missed;
    missed_.resize(fields_.size(), false);
    lastNumber_ = number;
}

bool GraphRecord::read(qint64 first, qint64 count, const std::function<void(qint64)>& each) {
    const qint64 length = layout_.length();
    if (length <= 0 || first < 0 || count < 0) {
        return false;
    }
    if (count == 0) {
        return true;
    }
    RecordReader reader(file_.path, file_.dataStart + first * length, length, count);
    if (!reader.open()) {
        return false;
    }
    while (const char* rec = reader.next()) {
        if (!RecordReader::whole(rec, length)) {
            return false;  // records not evenly laid out: no graph of them
        }
        parse(rec);
        each(first + reader.index() - 1);
    }
    return reader.complete();  // a file cut short under us is no graph
}

void GraphRecord::parse(const char* rec) {
    const qint64 length = layout_.length();
    std::fill(has_.begin(), has_.end(), 0);
    // A jump in the record numbers breaks every value's line.
    const qint64 number = layout_.number(rec);
    if (!RecordLayout::follows(lastNumber_, number)) {
        std::fill(missed_.begin(), missed_.end(), true);
    }
    lastNumber_ = number;
    data_ = length >= 22 && RecordStatus::hasData(rec[RecordLayout::kStatus]) &&
            clock_.parse(rec, RecordLayout::kTimeSize);
    if (!data_) {
        std::fill(missed_.begin(), missed_.end(), true);
        return;
    }
    time_ = clock_.sinceEpoch();
    layout_.begin(rec);
    for (size_t j = 0; j < fields_.size(); ++j) {
        const char* field = nullptr;
        int size = 0;
        double v = 0;
        if (!layout_.field(fields_[j], field, size)) {
            continue;  // no such field: neither a point nor a miss
        }
        if (!RecordLayout::value(field, size, v)) {
            missed_[j] = true;
            continue;
        }
        has_[j] = 1;
        y_[j] = v;
        emergency_[j] = RecordLayout::emergency(field, size) ? 1 : 0;
        brokeBefore_[j] = missed_[j] ? 1 : 0;
        missed_[j] = false;
    }
}

}  // namespace k417
