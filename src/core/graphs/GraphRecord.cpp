/*
 * Reads a file's fixed-length records in blocks for the chosen values. The constructor keeps each
 * value's field and fixed position and sizes the row buffers for kRun records. startAfter sets
 * which values missed before the range, and the last record number seen. nextBlock opens and seeks
 * the file only when done is 0, so later blocks continue from where the last read stopped.
 */
#include "graphs/GraphRecord.h"

#include <algorithm>

#include "archive/ArchiveFile.h"
#include "archive/RecordReader.h"
#include "archive/RegularFile.h"

namespace k417 {

GraphRecord::GraphRecord(const ArchiveFile& file, const QList<KanWyk>& values, qint64 origin)
    : file_(file), layout_(file.recordLayout()), origin_(origin) {
    for (const KanWyk& v : values) {
        Slot slot;
        slot.field = v.nrkan;
        slot.at = layout_.fixedAt(v.nrkan);
        slots_.push_back(slot);
    }
    rows_.resize(size_t(kRun));
    if (layout_.separated()) {
        fields_.resize(size_t(kRun) * slots_.size());
    }
}

void GraphRecord::startAfter(const std::vector<char>& missed, qint64 number) {
    for (size_t j = 0; j < slots_.size(); ++j) {
        // Values past the end of missed count as not missed.
        slots_[j].missed = j < missed.size() && missed[j] != 0;
    }
    lastNumber_ = number;
}

bool GraphRecord::nextBlock(qint64 first, qint64 count, qint64 done, qint64& want) {
    const qint64 length = layout_.length();
    if (length <= 0 || length > RecordReader::kMaxRecordLength || first < 0) {
        return false;
    }
    // Callers must grow done by each want; otherwise the file position and done disagree.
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
    // Whole runs in a block (a read from a run's start ends its runs at their ends).
    const qint64 perBlock = std::max<qint64>(1, (qint64(1) << 20) / length / kRun) * kRun;
    // For example, a 4096-byte record gives 2^20 / 4096 = 256 records, rounded down to a multiple
    // of kRun, then capped by what remains.
    want = std::min(perBlock, count - done);
    block_.resize(int(want * length));
    // A file cut short under us is no graph.
    return in_.read(block_.data(), want * length) == want * length;
}

}  // namespace k417
