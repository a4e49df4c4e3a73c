/*
 * Tests CrcText's CRC-16/MODBUS routine against a plain bitwise reference, and how CodeAlphabet
 * writes a 16-bit check word as four letters. Random data of every length below 70 is split at
 * each point. update resumed from the first part's value must give the CRC of the whole.
 */
#include <gtest/gtest.h>

#include <QSet>
#include <random>

#include "archive/CodeAlphabet.h"
#include "archive/CrcText.h"

using namespace k417;

namespace {

// The plain bitwise CRC-16/MODBUS the fast routine must agree with.
std::uint16_t reference(const QByteArray& data) {
    std::uint16_t crc = 0xFFFF;
    for (const char c : data) {
        crc ^= static_cast<unsigned char>(c);
        for (int i = 0; i < 8; ++i) {
            // Reflected polynomial 0xA001: shift right, and xor when the bit shifted out was 1.
            // There is no final xor.
            crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001) : (crc >> 1);
        }
    }
    return crc;
}

}  // namespace

TEST(CrcText, MatchesTheModbusCheckValue) {
    // 0x4B37 is the published check value for "123456789". Empty input leaves the starting value
    // 0xFFFF.
    EXPECT_EQ(CrcText::crc16("123456789"), 0x4B37);
    EXPECT_EQ(CrcText::crc16(""), 0xFFFF);
}

TEST(CrcText, AgreesWithTheBitwiseCrcForEveryLengthAndSplit) {
    // A fixed seed makes every run use the same data, so a failure repeats.
    std::mt19937 rng(7);
    for (int length = 0; length < 70; ++length) {
        QByteArray data(length, '\0');
        for (char& c : data) {
            c = static_cast<char>(rng());
        }
        ASSERT_EQ(CrcText::crc16(data), reference(data)) << "length " << length;
        for (int split = 0; split <= length; ++split) {
            const std::uint16_t first =
                CrcText::update(CrcText::kInit, data.constData(), static_cast<size_t>(split));
            ASSERT_EQ(CrcText::update(first, data.constData() + split,
                                      static_cast<size_t>(length - split)),
                      reference(data));
        }
    }
}

TEST(CrcText, WritesFourCodeLettersMostSignificantNibbleFirst) {
    const QByteArray alphabet(kCodeLetters);
    ASSERT_EQ(alphabet.size(), 16);
    EXPECT_EQ(QSet<char>(alphabet.begin(), alphabet.end()).size(), 16);
    for (const char c : alphabet) {
        EXPECT_TRUE(c >= 'A' && c <= 'Z');
    }
    const CodeAlphabet own;
    const QByteArray word = own.word(0x1A2F);
    // 0x1A2F splits into the nibbles 1, 10, 2 and 15, which index the alphabet with the most
    // significant nibble first.
    EXPECT_EQ(word, QByteArray() + alphabet[1] + alphabet[10] + alphabet[2] + alphabet[15]);
    EXPECT_EQ(own.of("123456789"), own.word(0x4B37));
    EXPECT_TRUE(own.matches(0x1A2F, word.constData()));
    EXPECT_FALSE(own.matches(0x1A2E, word.constData()));
    // Other letters write the same nibbles with their own characters.
    const CodeAlphabet other = *CodeAlphabet::from("QWERTYUIOPASDFGH");
    // In "QWERTYUIOPASDFGH", index 1 is W, 10 is A, 2 is E and 15 is H, which gives "WAEH".
    EXPECT_EQ(other.word(0x1A2F), "WAEH");
    EXPECT_FALSE(own.matches(0x1A2F, other.word(0x1A2F).constData()));
}
