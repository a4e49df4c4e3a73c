#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstdint>

namespace k417 {

// CRC-16/MODBUS (reflected 0xA001, init 0xFFFF, no final xor).
class CrcText {
  public:
    static constexpr std::uint16_t kInit = 0xFFFF;

    // Continues a CRC over more bytes; start with kInit.
    static std::uint16_t update(std::uint16_t crc, const char* data, std::size_t size);
    static std::uint16_t crc16(const QByteArray& text) {
        return update(kInit, text.constData(), static_cast<std::size_t>(text.size()));
    }
    // What a record's code word starts from: the CRC of the heading's CRC1 text.
    static std::uint16_t recordBase(const QByteArray& crc1) {
        return update(kInit, crc1.constData(), static_cast<std::size_t>(crc1.size()));
    }
};

}  // namespace k417
