#pragma once

#include <QSerialPort>
#include <QString>

#include "link/LinkSettings.h"
#include "link/Transport.h"

namespace k417 {

// An RS485 converter on a serial port. "COMn" is /dev/ttyS(n-1); a name that starts with "/"
// is a device path used as given (USB converters, pseudo-terminals). RTS is raised while
// sending and lowered once the transmitter is empty; on a pseudo-terminal RTS, DTR and
// parity calls fail harmlessly.
class SerialTransport : public Transport {
    Q_OBJECT
  public:
    explicit SerialTransport(LinkSettings settings) : settings_(std::move(settings)) {}

    static QString devicePath(const QString& portName);

    bool open() override;
    QString describe() const override;
    bool isOpen() const override { return port_.isOpen(); }
    bool send(const QByteArray& bytes) override;
    QByteArray receive(int waitMs) override;
    void close() override { port_.close(); }

  private:
    LinkSettings settings_;
    QSerialPort port_;
};

}  // namespace k417
