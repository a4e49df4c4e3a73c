#pragma once

#include <QTcpSocket>

#include "link/LinkSettings.h"
#include "link/Transport.h"

namespace k417 {

// An RS485/Ethernet converter: one TCP connection.
class TcpTransport : public Transport {
    Q_OBJECT
  public:
    explicit TcpTransport(LinkSettings settings) : settings_(std::move(settings)) {}

    static constexpr qint64 kReadBufferBytes = 64 * 1024;

    // Connecting waits ipTimeout + 3 seconds; a port outside 1..65535 does not connect.
    bool open() override;
    QString describe() const override;
    bool isOpen() const override { return socket_.state() == QAbstractSocket::ConnectedState; }
    bool send(const QByteArray& bytes) override;
    QByteArray receive(int waitMs) override;
    void close() override;

  private:
    LinkSettings settings_;
    QTcpSocket socket_;
};

}  // namespace k417
