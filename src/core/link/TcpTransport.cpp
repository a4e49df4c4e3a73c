#include "link/TcpTransport.h"

#include "link/EventWait.h"

namespace k417 {

bool TcpTransport::open() {
    if (isOpen()) {
        return true;
    }
    bool ok = false;
    const uint port = settings_.ipPort.trimmed().toUInt(&ok);
    if (!ok || port < 1 || port > 65535) {
        return false;
    }
    const int waitMs = 1000 * settings_.ipTimeout.toInt() + 3000;
    socket_.abort();
    socket_.connectToHost(settings_.ipAddress, quint16(port));
    if (EventWait::available()) {
        EventWait wait;
        wait.quitOn(&socket_, &QTcpSocket::connected);
        wait.quitOn(&socket_, &QTcpSocket::errorOccurred);
        if (socket_.state() != QAbstractSocket::UnconnectedState && !isOpen()) {
            wait.wait(waitMs);
        }
        return isOpen();
    }
    return socket_.waitForConnected(waitMs);
}

bool TcpTransport::send(const QByteArray& bytes) {
    // Bytes left from an earlier exchange (an answer after its time limit, a second frame) are
    // no answer to this request: they go before it leaves.
    for (int i = 0; i < 64 && isOpen(); ++i) {
        if (socket_.bytesAvailable() == 0 && !socket_.waitForReadyRead(0)) {
            break;
        }
        socket_.readAll();
    }
    if (!isOpen() || socket_.write(bytes) != bytes.size()) {
        return false;
    }
    // The bytes leave with the next event loop turn; flush hands them to the system now.
    while (socket_.bytesToWrite() > 0 && isOpen()) {
        if (!socket_.flush() && !socket_.waitForBytesWritten(1000)) {
            break;
        }
    }
    return socket_.bytesToWrite() == 0;
}

QByteArray TcpTransport::receive(int waitMs) {
    if (socket_.bytesAvailable() == 0 && waitMs >= 0 && isOpen()) {
        if (EventWait::available()) {
            EventWait wait;
            wait.quitOn(&socket_, &QTcpSocket::readyRead);
            wait.quitOn(&socket_, &QTcpSocket::disconnected);
            wait.quitOn(&socket_, &QTcpSocket::errorOccurred);
            wait.wait(waitMs);
        } else {
            socket_.waitForReadyRead(waitMs);
        }
    }
    return socket_.readAll();
}

void TcpTransport::close() {
    socket_.abort();
}

}  // namespace k417
