#pragma once

#include <QByteArray>
#include <cstdint>
#include <optional>

namespace k417 {

// The program's own code letters.
inline constexpr char kCodeLetters[17] = "KXBMDRTFHNPLSVWZ";

// Sixteen code letters that write a 16-bit code word as four characters, most significant
// nibble first: the program's own, or a device's once learned (CodeLetters). One alphabet
// serves every heading and record of a file; the file carries the one it was opened with.
class CodeAlphabet {
  public:
    // The program's own letters.
    CodeAlphabet();
    // Null unless letters are sixteen different printable characters that cannot break a
    // record (no ";", blank or line end).
    static std::optional<CodeAlphabet> from(const QByteArray& letters);
    static bool valid(const QByteArray& letters);

    QByteArray letters() const { return QByteArray(letters_, 16); }
    QByteArray word(std::uint16_t crc) const;
    // The code word of a text.
    QByteArray of(const QByteArray& text) const;
    // True when the four characters at word are the code word of CRC crc.
    bool matches(std::uint16_t crc, const char* word) const;
    // Whether a record or log line of size bytes, ending in its code word and CR LF, carries
    // the code word of base (CrcText::recordBase) and its bytes up to the word.
    bool recordMatches(std::uint16_t base, const char* text, qint64 size) const;

  private:
    // Writes the four letters of a CRC into out[0..3].
    void write(std::uint16_t crc, char* out) const;

    char letters_[16];
};

}  // namespace k417
