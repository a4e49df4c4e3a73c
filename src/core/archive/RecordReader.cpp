/*
 * Returns fixed-length records one at a time from a buffer that one read refills with up to about
 * a megabyte. open must succeed before next is called. next stops at the record count, or at the
 * first refill that yields no whole record; complete then tells the two apart.
 */
#include "archive/RecordReader.h"
#include "archive/RegularFile.h"

#include <algorithm>

namespace k417 {

namespace {
constexpr qint64 kBlockBytes = 1 << 20;
}

RecordReader::RecordReader(const QString& path, qint64 start, qint64 recordLength,
                           qint64 recordCount)
    : file_(path), start_(start), length_(recordLength), count_(recordCount) {}

bool RecordReader::open() {
    if (length_ <= 0 || length_ > kMaxRecordLength || !RegularFile::open(file_)) {
        return false;
    }
    return file_.seek(start_);
}

bool RecordReader::fill() {
    const qint64 perBlock = std::max<qint64>(1, kBlockBytes / length_);
    const qint64 want = std::min(perBlock, count_ - index_);
    if (want <= 0) {
        return false;
    }
    buffer_.resize(want * length_);
    const qint64 got = file_.read(buffer_.data(), buffer_.size());
    // Bytes after the last whole record of a short read are not returned: 70 bytes read with
    // length 30 give 2 records.
    inBuffer_ = got > 0 ? got / length_ : 0;
    used_ = 0;
    return inBuffer_ > 0;
}

const char* RecordReader::next() {
    if (index_ >= count_) {
        return nullptr;
    }
    if (used_ >= inBuffer_ && !fill()) {
        return nullptr;
    }
    const char* record = buffer_.constData() + used_ * length_;
    ++used_;
    ++index_;
    return record;
}

}  // namespace k417
