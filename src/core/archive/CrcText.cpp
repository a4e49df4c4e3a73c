/*
 * Computes CRC-16/MODBUS eight bytes at a time with slicing tables that are built once, on first
 * use, and continues byte by byte for the rest.
 */
#include "archive/CrcText.h"

#include <array>

namespace k417 {
namespace {

// Slicing-by-8 tables: table[k][b] is the CRC of byte b followed by k zero bytes.
struct Tables {
    std::array<std::array<std::uint16_t, 256>, 8> t{};
    Tables() {
        for (unsigned b = 0; b < 256; ++b) {
            std::uint16_t c = static_cast<std::uint16_t>(b);
            for (int i = 0; i < 8; ++i) {
                // One reflected bit step: shift right, and xor with 0xA001 when the bit shifted
                // out was 1.
                c = (c & 1) ? static_cast<std::uint16_t>((c >> 1) ^ 0xA001) : (c >> 1);
            }
            t[0][b] = c;
        }
        for (int k = 1; k < 8; ++k) {
            for (unsigned b = 0; b < 256; ++b) {
                const std::uint16_t prev = t[k - 1][b];
                // Table k is table k-1 carried through one more zero byte.
                t[k][b] = static_cast<std::uint16_t>((prev >> 8) ^ t[0][prev & 0xFF]);
            }
        }
    }
};

const Tables& tables() {
    // A function-local static, so the tables are built once, at the first call.
    static const Tables instance;
    return instance;
}

}  // namespace

std::uint16_t CrcText::update(std::uint16_t crc, const char* data, std::size_t size) {
    const auto& t = tables().t;
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    while (size >= 8) {
        // The 16-bit CRC overlaps only the first two bytes, so only they are xored with it; the
        // other six go straight to their tables.
        const std::uint16_t x = static_cast<std::uint16_t>(crc ^ (p[0] | (p[1] << 8)));
        crc = static_cast<std::uint16_t>(t[7][x & 0xFF] ^ t[6][x >> 8] ^ t[5][p[2]] ^ t[4][p[3]] ^
                                         t[3][p[4]] ^ t[2][p[5]] ^ t[1][p[6]] ^ t[0][p[7]]);
        p += 8;
        size -= 8;
    }
    while (size--) {
        // The last 0 to 7 bytes are taken one at a time.
        crc = static_cast<std::uint16_t>((crc >> 8) ^ t[0][(crc ^ *p++) & 0xFF]);
    }
    return crc;
}

}  // namespace k417
