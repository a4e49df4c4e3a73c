/*
 * Transport-specific feeders strip NUL bytes, then one buffer searches for the device word and the
 * first CR after it; take reports what was gathered once feeding stops.
 */
#include "link/ResponseAssembler.h"

namespace k417 {

void ResponseAssembler::feedTcp(const QByteArray& chunk) {
    if (chunk.startsWith('\0')) {
        // Only a leading NUL is dropped; NULs later in the chunk are kept.
        feed(chunk.constData() + 1, chunk.size() - 1);
    } else {
        feed(chunk.constData(), chunk.size());
    }
}

void ResponseAssembler::feedSerial(const QByteArray& chunk) {
    qsizetype from = 0;
    // Running to i == size feeds the piece after the last NUL too: "AB\0C" feeds "AB", then "C".
    for (qsizetype i = 0; i <= chunk.size(); ++i) {
        if (i == chunk.size() || chunk[i] == '\0') {
            feed(chunk.constData() + from, i - from);
            from = i + 1;
        }
    }
}

void ResponseAssembler::feed(const char* data, qsizetype size) {
    if (size <= 0 || hasEnd() || overLong()) {
        return;
    }
    total_ += size;
    for (qsizetype i = 0; i < size && !nonBlank_; ++i) {
        nonBlank_ = static_cast<unsigned char>(data[i]) > ' ';
    }
    const qsizetype room = kMaxResponse + 1 - buffer_.size();
    // Before the device word everything is taken, since the search below trims the buffer anyway.
    const qsizetype take = started_ ? qMin(size, room) : size;
    const qsizetype searchFrom = buffer_.size();
    buffer_.append(data, take);
    if (!started_) {
        const qsizetype at = buffer_.indexOf(mark_);
        if (at < 0) {
            // Keep only what could still be the start of the device word.
            const qsizetype keep = qMin<qsizetype>(buffer_.size(), mark_.size() - 1);
            before_ += buffer_.size() - keep;
            buffer_ = buffer_.right(keep);
            return;
        }
        before_ += at;
        buffer_.remove(0, at);
        started_ = true;
        // Mark found at 3 in 10005 bytes: 10002 remain, cut to 10001.
        if (buffer_.size() > kMaxResponse + 1) {
            buffer_.truncate(kMaxResponse + 1);
        }
        const qsizetype cr = buffer_.indexOf('\r');
        // A CR at index kMaxResponse or later does not end the response, so a complete one is at
        // most kMaxResponse bytes.
        end_ = cr >= 0 && cr < kMaxResponse ? cr : -1;
        return;
    }
    // Only the newly appended bytes are searched.
    const qsizetype cr = buffer_.indexOf('\r', searchFrom);
    end_ = cr >= 0 && cr < kMaxResponse ? cr : -1;
}

bool ResponseAssembler::overLong() const {
    if (hasEnd()) {
        return false;
    }
    return started_ ? buffer_.size() >= kMaxResponse : before_ >= kMaxResponse;
}

ResponseAssembler::Result ResponseAssembler::take(QByteArray& response) const {
    response.clear();
    if (!nonBlank_) {
        return Result::NoData;
    }
    if (!started_) {
        return Result::NoBeginning;
    }
    if (!hasEnd()) {
        return Result::NoEnd;
    }
    response = buffer_.left(end_ + 1);
    return Result::Complete;
}

}  // namespace k417
