#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstdint>

namespace k417 {

// The code letters that write a 16-bit code word as four characters, most significant
// nibble first. One alphabet for every archive kind, every heading and every record: the
// program's own by default, the device's once learned (CodeLetters).
inline constexpr char kCodeLetters[17] = "KXBMDRTFHNPLSVWZ";

// CRC-16/MODBUS (reflected 0xA001, init 0xFFFF, no final xor).
class CrcText {
  public:
    static constexpr std::uint16_t kInit = 0xFFFF;

    // Continues a CRC over more bytes; start with kInit.
    static std::uint16_t update(std::uint16_t crc, const char* data, std::size_t size);
    static std::uint16_t crc16(const QByteArray& text) {
        return update(kInit, text.constData(), static_cast<std::size_t>(text.size()));
    }
    // Writes the four code letters of a CRC into out[0..3].
    static void letters(std::uint16_t crc, char* out);
    static QByteArray fromCrc(std::uint16_t crc);

    // The code word of a text.
    static QByteArray of(const QByteArray& text) { return fromCrc(crc16(text)); }
    // True when the four characters at word are the code word of CRC crc.
    static bool matches(std::uint16_t crc, const char* word);
    // What a record's code word starts from: the CRC of the heading's CRC1 text.
    static std::uint16_t recordBase(const QByteArray& crc1) {
        return update(kInit, crc1.constData(), static_cast<std::size_t>(crc1.size()));
    }
    // Whether a record or log line of size bytes, ending in its code word and CR LF, carries
    // the code word of base and its bytes up to the word.
    static bool recordMatches(std::uint16_t base, const char* text, qint64 size) {
        return size >= 6 &&
               matches(update(base, text, static_cast<std::size_t>(size - 6)), text + size - 6);
    }

    // The alphabet in use (16 letters).
    static const char* alphabet();
    // Uses another alphabet from now on; false (and nothing changed) unless it is sixteen
    // different printable characters that cannot break a record (no ";", blank or line end).
    static bool setAlphabet(const QByteArray& letters);
    static bool validAlphabet(const QByteArray& letters);
};

}  // namespace k417
