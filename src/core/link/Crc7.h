#pragma once

#include <QByteArray>

namespace k417 {

// The check byte of the device frames: CRC-7/MMC (x^7 + x^3 + 1, initial 0, no reflection)
// of the bytes, with bit 7 set so it never equals CR, ESC or a body character.
class Crc7 {
  public:
    static unsigned char of(const char* data, qsizetype size);
    static unsigned char of(const QByteArray& bytes) { return of(bytes.constData(), bytes.size()); }
};

}  // namespace k417
