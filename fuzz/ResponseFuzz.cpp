// Hostile answers from a device, in pieces at any times: the response assembly keeps no more
// than a response may hold, and an exchange never outlives its time limit.
#include <cstddef>
#include <cstdint>

#include "MemoryTransport.h"
#include "link/RSN485.h"
#include "link/ResponseAssembler.h"

using namespace k417;
using k417::test::MemoryTransport;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    // Bit 0 of the first byte chooses serial or TCP/IP, and bit 1 makes the first piece repeat.
    const bool serial = data[0] & 1;
    const bool repeat = data[0] & 2;
    // The rest: pieces of "delay byte, length byte, bytes".
    QList<MemoryTransport::Piece> pieces;
    ResponseAssembler assembler;
    qint64 at = 0;
    // Each piece takes 2 + n bytes, with n clipped to what is left; for the bytes 5, 3, a, b, c at
    // i = 1, the piece comes at time 40 with "abc", and i moves on to 6.
    for (std::size_t i = 1; i + 1 < size;) {
        // Delays add up to a running time, so piece times never decrease.
        at += data[i] * 8;
        const std::size_t n = std::min<std::size_t>(data[i + 1], size - i - 2);
        const QByteArray bytes(reinterpret_cast<const char*>(data + i + 2), int(n));
        // Only the piece at i = 1 can repeat, 1 to 64 times, and only when bit 1 is set.
        pieces.append({at, bytes, repeat && i == 1 ? 1 + data[i] % 64 : 0});
        serial ? assembler.feedSerial(bytes) : assembler.feedTcp(bytes);
        // While pieces arrive, the buffer may exceed kMaxResponse by at most one byte.
        if (assembler.received().size() > ResponseAssembler::kMaxResponse + 1) {
            __builtin_trap();
        }
        i += 2 + n;
    }
    QByteArray response;
    if (assembler.take(response) == ResponseAssembler::Result::Complete &&
        (!response.startsWith("K417") || !response.endsWith('\r') ||
         response.size() > ResponseAssembler::kMaxResponse)) {
        __builtin_trap();
    }

    LinkSettings settings;
    settings.mode = serial ? "COM" : "TCP/IP";
    auto transport = std::make_unique<MemoryTransport>();
    MemoryTransport* device = transport.get();
    // The same pieces that fed the assembler are now the device's answers to the exchange.
    device->answers << pieces;
    RSN485 link("K417", "ADMIN 03", settings, std::move(transport));
    device->open();
    const qint64 start = device->nowMs();
    const RSN485::Outcome outcome = link.exchange("03;H_INFO;");
    const qint64 took = device->nowMs() - start;
    // The exchange must end within the serial limit plus one gap, or within 1010 on TCP/IP.
    if (took > (serial ? RSN485::kSerialLimitMs + RSN485::kSerialGapMs : 1000 + 10)) {
        __builtin_trap();
    }
    if (link.response.size() > ResponseAssembler::kMaxResponse ||
        (outcome == RSN485::Outcome::Ok && !link.response.endsWith('\r'))) {
        __builtin_trap();
    }
    return 0;
}
