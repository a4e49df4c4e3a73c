#include "link/Crc7.h"

#include <array>

namespace k417 {

namespace {

// Entry i: byte i shifted through eight steps with 0x12 (the polynomial aligned to the top
// seven bits) as the feedback.
std::array<unsigned char, 256> makeTable() {
    std::array<unsigned char, 256> t{};
    for (int i = 0; i < 256; ++i) {
        unsigned char c = static_cast<unsigned char>(i);
        for (int b = 0; b < 8; ++b) {
            c = static_cast<unsigned char>((c & 0x80) ? (c << 1) ^ 0x12 : c << 1);
        }
        t[i] = c;
    }
    return t;
}

}  // namespace

unsigned char Crc7::of(const char* data, qsizetype size) {
    static const std::array<unsigned char, 256> table = makeTable();
    unsigned char r = 0;
    for (qsizetype i = 0; i < size; ++i) {
        r = table[r ^ static_cast<unsigned char>(data[i])];
    }
    return static_cast<unsigned char>((r >> 1) + 0x80);
}

}  // namespace k417
