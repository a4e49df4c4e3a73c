/*
 * Writes a 16-bit CRC as four letters of a sixteen-letter alphabet, one letter for each nibble,
 * and compares words found in files with the word a CRC should give.
 */
#include "archive/CodeAlphabet.h"

#include <cstring>

#include "archive/CrcText.h"

namespace k417 {

CodeAlphabet::CodeAlphabet() {
    std::memcpy(letters_, kCodeLetters, 16);
}

bool CodeAlphabet::valid(const QByteArray& letters) {
    if (letters.size() != 16) {
        return false;
    }
    for (int i = 0; i < 16; ++i) {
        const char c = letters[i];
        // indexOf finds the first occurrence, so a repeated letter fails at its second place; with
        // a signed char, bytes from 0x80 up are negative and also fail.
        if (c <= ' ' || c > '~' || c == ';' || letters.indexOf(c) != i) {
            return false;
        }
    }
    return true;
}

std::optional<CodeAlphabet> CodeAlphabet::from(const QByteArray& letters) {
    if (!valid(letters)) {
        return std::nullopt;
    }
    CodeAlphabet a;
    std::memcpy(a.letters_, letters.constData(), 16);
    return a;
}

void CodeAlphabet::write(std::uint16_t crc, char* out) const {
    // Example with the program's letters: 0x1A2F has the nibbles 1, 10, 2 and 15, which give
    // "XPBZ".
    out[0] = letters_[(crc >> 12) & 0xF];
    out[1] = letters_[(crc >> 8) & 0xF];
    out[2] = letters_[(crc >> 4) & 0xF];
    out[3] = letters_[crc & 0xF];
}

QByteArray CodeAlphabet::word(std::uint16_t crc) const {
    QByteArray out(4, '\0');
    write(crc, out.data());
    return out;
}

QByteArray CodeAlphabet::of(const QByteArray& text) const {
    return word(CrcText::crc16(text));
}

bool CodeAlphabet::matches(std::uint16_t crc, const char* word) const {
    char expected[4];
    write(crc, expected);
    return std::memcmp(expected, word, 4) == 0;
}

bool CodeAlphabet::recordMatches(std::uint16_t base, const char* text, qint64 size) const {
    // The last six bytes are the code word and CR LF, so the CRC covers size - 6 bytes and the
    // word starts there; a size under 6 gives false without reading.
    return size >= 6 && matches(CrcText::update(base, text, static_cast<std::size_t>(size - 6)),
                                text + size - 6);
}

}  // namespace k417
