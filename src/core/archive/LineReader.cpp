/*
 * Reads a file line by line through a buffer. fill() drops the bytes already consumed and appends
 * up to 64 KiB. readLine() searches the buffered bytes for LF, refilling until it finds one,
 * passes maxLength or reaches the end of the file. skipLine() discards bytes up to the next LF in
 * the same way. pos_ follows the file offset as both advance, so nothing else may move the QFile's
 * position once it is built.
 */
#include "archive/LineReader.h"

#include <cstring>

namespace k417 {

namespace {
constexpr qint64 kBlock = 1 << 16;
}

LineReader::LineReader(QFile& file, qint64 offset) : file_(file), pos_(offset) {
    file_.seek(offset);
}

bool LineReader::fill() {
    // Compacting first keeps the buffer at most the unread bytes plus one block; buffer offsets
    // shift with it, which is why begin_ becomes 0.
    buffer_.remove(0, begin_);
    begin_ = 0;
    const qint64 old = buffer_.size();
    buffer_.resize(old + kBlock);
    const qint64 got = file_.read(buffer_.data() + old, kBlock);
    // A failed read (-1) or the end of the file shrinks the buffer back to its earlier size.
    buffer_.resize(old + (got > 0 ? got : 0));
    return got > 0;
}

bool LineReader::readLine(QByteArray& line, qint64 maxLength) {
    line.clear();
    overLong_ = false;
    // scanned is where the LF search resumes, so bytes already searched are not searched again
    // after a refill.
    qint64 scanned = begin_;
    for (;;) {
        const char* start = buffer_.constData() + scanned;
        const void* lf = std::memchr(start, '\n', static_cast<size_t>(buffer_.size() - scanned));
        if (lf) {
            const qint64 end = static_cast<const char*>(lf) - buffer_.constData() + 1;
            // With maxLength 4096, a 5000-byte line yields its first 4097 bytes and sets
            // overLong_; the rest of the line is skipped below.
            if (end - begin_ > maxLength) {
                line = buffer_.mid(begin_, maxLength + 1);
                begin_ += line.size();
                overLong_ = true;
                break;
            }
            line = buffer_.mid(begin_, end - begin_);
            begin_ = end;
            break;
        }
        const qint64 kept = buffer_.size() - begin_;
        // Holding more than maxLength bytes with no LF among them already proves the line too
        // long, so there is no need to fill again.
        if (kept > maxLength) {
            line = buffer_.mid(begin_, maxLength + 1);
            begin_ += line.size();
            overLong_ = true;
            break;
        }
        if (!fill()) {
            // At the end of the file the bytes left form a last line without LF; if none are left,
            // the line is empty and the call returns false.
            line = buffer_.mid(begin_);
            begin_ = buffer_.size();
            break;
        }
        scanned = kept;  // fill() moved the unread bytes to the front
    }
    pos_ += line.size();
    // A line cut before its LF still has bytes up to that LF; skipping them makes the next call
    // start at the following line, and pos_ counts them.
    if (overLong_ && !line.endsWith('\n')) {
        skipLine();  // the rest of the line, without keeping it
    }
    return !line.isEmpty();
}

qint64 LineReader::skipLine() {
    qint64 length = 0;
    for (;;) {
        const char* start = buffer_.constData() + begin_;
        const qint64 avail = buffer_.size() - begin_;
        const void* lf = std::memchr(start, '\n', static_cast<size_t>(avail));
        if (lf) {
            const qint64 n = static_cast<const char*>(lf) - start + 1;
            begin_ += n;
            length += n;
            break;
        }
        length += avail;
        begin_ = buffer_.size();
        if (!fill()) {
            break;
        }
    }
    pos_ += length;
    return length;
}

}  // namespace k417
