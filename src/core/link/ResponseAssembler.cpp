#include "link/ResponseAssembler.h"

namespace k417 {

void ResponseAssembler::feedTcp(const QByteArray& chunk) {
    buffer_ += chunk.startsWith('\0') ? chunk.mid(1) : chunk;
}

void ResponseAssembler::feedSerial(const QByteArray& chunk) {
    for (const char c : chunk) {
        if (c != '\0') {
            buffer_ += c;
        }
    }
}

bool ResponseAssembler::hasEnd() const {
    const int start = static_cast<int>(buffer_.indexOf(mark_));
    return start >= 0 && buffer_.indexOf('\r', start) >= 0;
}

ResponseAssembler::Result ResponseAssembler::take(QByteArray& response) const {
    response.clear();
    bool onlyBlanks = true;
    for (const char c : buffer_) {
        if (static_cast<unsigned char>(c) > ' ') {
            onlyBlanks = false;
            break;
        }
    }
    if (onlyBlanks) {
        return Result::NoData;
    }
    const int start = static_cast<int>(buffer_.indexOf(mark_));
    if (start < 0) {
        return Result::NoBeginning;
    }
    const int cr = static_cast<int>(buffer_.indexOf('\r', start));
    if (cr < 0) {
        return Result::NoEnd;
    }
    response = buffer_.mid(start, cr - start + 1);
    return Result::Complete;
}

}  // namespace k417
