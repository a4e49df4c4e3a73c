#include "link/TcpTransport.h"

namespace k417 {

bool TcpTransport::connect(const QString& host, quint16 port, int waitMs) {
    if (isOpen()) {
        return true;
    }
    socket_.connectToHost(host, port);
    return socket_.waitForConnected(waitMs);
}

bool TcpTransport::send(const QByteArray& bytes) {
    if (!isOpen() || socket_.write(bytes) != bytes.size()) {
        return false;
    }
    while (socket_.bytesToWrite() > 0 && socket_.waitForBytesWritten(1000)) {
    }
    return true;
}

QByteArray TcpTransport::receive(int waitMs) {
    if (socket_.bytesAvailable() == 0 && !socket_.waitForReadyRead(waitMs)) {
        return QByteArray();
    }
    return socket_.readAll();
}

void TcpTransport::close() {
    socket_.abort();
}

}  // namespace k417
