#pragma once

#include <QTcpSocket>

#include "link/Transport.h"

namespace k417 {

// An RS485/Ethernet converter: one TCP connection.
class TcpTransport : public Transport {
  public:
    bool connect(const QString& host, quint16 port, int waitMs);
    bool isOpen() const override { return socket_.state() == QAbstractSocket::ConnectedState; }
    bool send(const QByteArray& bytes) override;
    QByteArray receive(int waitMs) override;
    void close() override;

  private:
    QTcpSocket socket_;
};

}  // namespace k417
