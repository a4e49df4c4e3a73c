#pragma once

#include <QByteArray>

namespace k417 {

// What the link needs of a serial port or a TCP connection: send bytes and wait for bytes.
class Transport {
  public:
    virtual ~Transport() = default;
    virtual bool isOpen() const = 0;
    // Sends all bytes and returns once they are out.
    virtual bool send(const QByteArray& bytes) = 0;
    // Waits up to waitMs for bytes and returns what has arrived (empty when nothing did).
    virtual QByteArray receive(int waitMs) = 0;
    virtual void close() = 0;
};

}  // namespace k417
