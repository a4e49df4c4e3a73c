#pragma once

#include <QSerialPort>
#include <QString>

#include "link/Transport.h"

namespace k417 {

// An RS485 converter on a serial port. "COMn" is /dev/ttyS(n-1); a name that starts with "/"
// is a device path used as given (USB converters, pseudo-terminals). RTS is raised while
// sending; on a pseudo-terminal RTS, DTR and parity calls fail harmlessly.
class SerialTransport : public Transport {
  public:
    static QString devicePath(const QString& portName);

    bool open(const QString& portName, int baudRate, const QString& parity);
    // Read time-outs: 50 ms between bytes, 50 + 1000 x extraSeconds for a whole read.
    void setTimeouts(int extraSeconds) { totalMs_ = 50 + 1000 * extraSeconds; }

    bool isOpen() const override { return port_.isOpen(); }
    bool send(const QByteArray& bytes) override;
    QByteArray receive(int waitMs) override;
    // One read as the serial driver does it: up to the total time-out for the first byte,
    // then until 50 ms pass without one.
    QByteArray readOnce();
    void close() override { port_.close(); }

  private:
    QSerialPort port_;
    int totalMs_ = 50;
};

}  // namespace k417
