#include "graphs/GraphRecord.h"

#include <algorithm>

#include "archive/ArchiveFile.h"
#include "archive/RecordReader.h"
#include "archive/RegularFile.h"

namespace k417 {

GraphRecord::GraphRecord(const ArchiveFile& file, const QList<KanWyk>& values)
    : file_(file), layout_(file.recordLayout()) {
    for (const KanWyk& v : values) {
        fields_.push_back(v.nrkan);
    }
    const size_t n = fields_.size();
    missed_.assign(n, 0);
    has_.assign(n, 0);
    y_.assign(n, 0.0);
    emergency_.assign(n, 0);
    brokeBefore_.assign(n, 0);
}

void GraphRecord::startAfter(const std::vector<char>& missed, qint64 number) {
    missed_ = missed;
    missed_.resize(fields_.size(), 0);
    lastNumber_ = number;
}

bool GraphRecord::nextBlock(qint64 first, qint64 count, qint64 done, qint64& want) {
    const qint64 length = layout_.length();
    if (length <= 0 || length > RecordReader::kMaxRecordLength || first < 0) {
        return false;
    }
    if (done == 0) {
        if (!in_.isOpen()) {
            in_.setFileName(file_.path);
            if (!RegularFile::open(in_)) {
                return false;
            }
        }
        if (!in_.seek(file_.dataStart + first * length)) {
            return false;
        }
    }
    const qint64 perBlock = std::max<qint64>(1, (qint64(1) << 20) / length);
    want = std::min(perBlock, count - done);
    block_.resize(int(want * length));
    // A file cut short under us is no graph.
    return in_.read(block_.data(), want * length) == want * length;
}

}  // namespace k417
