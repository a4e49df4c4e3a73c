#include "link/TcpTransport.h"

#include "link/EventWait.h"

#include <QElapsedTimer>
#include <cerrno>

#include <poll.h>
#include <sys/socket.h>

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
    // Bytes a peer pours in faster than they are looked at wait in the system, not in
    // memory here: an answer is a few kilobytes at most.
    socket_.setReadBufferSize(kReadBufferBytes);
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

QString TcpTransport::describe() const {
    bool ok = false;
    const uint port = settings_.ipPort.trimmed().toUInt(&ok);
    const QString where = settings_.ipAddress + QLatin1Char(':') + settings_.ipPort.trimmed();
    if (!ok || port < 1 || port > 65535) {
        return where + QStringLiteral(": not a port number");
    }
    return where + QStringLiteral(": ") + socket_.errorString();
}

bool TcpTransport::send(const QByteArray& bytes) {
    // Bytes left from an earlier exchange (an answer after its time limit, a second frame) are
    // no answer to this request: they go before it leaves.
    for (int i = 0; i < 64 && isOpen(); ++i) {
        if (socket_.bytesAvailable() == 0 && !socket_.waitForReadyRead(0)) {
            break;
        }
        stale_ += socket_.readAll().size();
    }
    if (!isOpen()) {
        return false;
    }
    // Straight to the system, not through the socket's write buffer: a request may hold a
    // device password, and no copy of it is to stay behind in memory the program frees.
    const qintptr fd = socket_.socketDescriptor();
    qsizetype sent = 0;
    QElapsedTimer waited;
    waited.start();
    while (sent < bytes.size()) {
        const ssize_t n = ::send(int(fd), bytes.constData() + sent, size_t(bytes.size() - sent),
                                 MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            sent += n;
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && waited.elapsed() < 1000) {
            pollfd p{int(fd), POLLOUT, 0};
            ::poll(&p, 1, 100);
            continue;
        }
        return false;
    }
    return true;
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
