#pragma once

#include <QByteArray>

namespace k417 {

// Gathers the bytes of a response as they arrive, in chunks of any size: what comes before
// the device word is ignored, and the response ends at the first CR after it. Memory stays
// bounded whatever a line sends: bytes before the device word are counted, not kept, and a
// response that passes kMaxResponse bytes without its CR is over-long.
class ResponseAssembler {
  public:
    enum class Result { Complete, NoData, NoBeginning, NoEnd };

    // The longest response the protocol allows (a packet of 2700 characters with its fields
    // and frame) is far below this; a serial read takes at most this many bytes.
    static constexpr int kMaxResponse = 10000;

    explicit ResponseAssembler(QByteArray mark = "K417") : mark_(std::move(mark)) {}

    // TCP: a chunk that begins with NUL loses that byte.
    void feedTcp(const QByteArray& chunk);
    // Serial: NUL bytes are discarded (the driver's null stripping).
    void feedSerial(const QByteArray& chunk);
    // Bytes already fed once (another assembler's rest), as they are.
    void feedAgain(const QByteArray& bytes) { feed(bytes.constData(), bytes.size()); }
    // A CR after the device word has arrived. A CR before it (the echo of the request on a
    // two-wire bus, say) does not end the response.
    bool hasEnd() const { return end_ >= 0; }
    bool hasBeginning() const { return started_; }
    // More bytes than any valid response: before the device word or after it without CR.
    bool overLong() const;
    // Any byte at all arrived (NUL bytes the serial line drops do not count).
    bool anyBytes() const { return total_ > 0; }
    // From the device word on (or the unsearched tail before it), at most kMaxResponse bytes.
    const QByteArray& received() const { return buffer_; }
    // The response from the device word through the first CR after it.
    Result take(QByteArray& response) const;
    // What came after that CR (the start of a further answer), as far as it was kept.
    QByteArray rest() const { return hasEnd() ? buffer_.mid(end_ + 1) : QByteArray(); }

  private:
    void feed(const char* data, qsizetype size);

    QByteArray mark_;
    QByteArray buffer_;
    bool started_ = false;
    bool nonBlank_ = false;
    qint64 total_ = 0;
    qint64 before_ = 0;  // bytes dropped before the device word
    qsizetype end_ = -1;
};

}  // namespace k417
