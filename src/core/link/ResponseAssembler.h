#pragma once

#include <QByteArray>

namespace k417 {

// Gathers the bytes of a response as they arrive, in chunks of any size: what comes before
// the device word is ignored, and the response ends at the first CR.
class ResponseAssembler {
  public:
    enum class Result { Complete, NoData, NoBeginning, NoEnd };

    explicit ResponseAssembler(QByteArray mark = "K417") : mark_(std::move(mark)) {}

    void clear() { buffer_.clear(); }
    // TCP: a chunk that begins with NUL loses that byte.
    void feedTcp(const QByteArray& chunk);
    // Serial: NUL bytes are discarded (the driver's null stripping).
    void feedSerial(const QByteArray& chunk);
    // A CR after the device word has arrived. A CR before it (the echo of the request on a
    // two-wire bus, say) does not end the response.
    bool hasEnd() const;
    const QByteArray& received() const { return buffer_; }
    // The response from the device word through the first CR after it.
    Result take(QByteArray& response) const;

  private:
    QByteArray mark_;
    QByteArray buffer_;
};

}  // namespace k417
