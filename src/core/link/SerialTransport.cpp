#include "link/SerialTransport.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include <QElapsedTimer>

#include "link/EventWait.h"

namespace k417 {

QString SerialTransport::devicePath(const QString& portName) {
    if (portName.startsWith(QLatin1Char('/'))) {
        return portName;
    }
    if (portName.startsWith(QLatin1String("COM"), Qt::CaseInsensitive)) {
        bool ok = false;
        const int n = portName.mid(3).toInt(&ok);
        if (ok && n >= 1) {
            return QStringLiteral("/dev/ttyS%1").arg(n - 1);
        }
    }
    return QStringLiteral("/dev/") + portName;
}

QString SerialTransport::describe() const {
    return devicePath(settings_.portName) + QStringLiteral(": ") + port_.errorString();
}

bool SerialTransport::open() {
    port_.close();
    port_.setPortName(devicePath(settings_.portName));
    if (!port_.open(QIODevice::ReadWrite)) {
        return false;
    }
    // Settings a pseudo-terminal refuses report an error; the port stays usable.
    port_.setBaudRate(settings_.baudRate.toInt());
    port_.setDataBits(QSerialPort::Data8);
    port_.setStopBits(QSerialPort::OneStop);
    const QString& parity = settings_.parity;
    port_.setParity(parity == QLatin1String("even")  ? QSerialPort::EvenParity
                    : parity == QLatin1String("odd") ? QSerialPort::OddParity
                                                     : QSerialPort::NoParity);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    port_.setDataTerminalReady(true);
    port_.setRequestToSend(false);
    port_.clearError();
    return true;
}

bool SerialTransport::send(const QByteArray& bytes) {
    // Stale bytes go before the request, not after it: a quick device (or converter) can
    // answer before a purge after sending would run, and lose its answer to it. The echo of
    // the request is dropped by the response assembly, which starts at the device word.
    stale_ += port_.bytesAvailable();
    port_.clear(QSerialPort::Input);
    stale_ += port_.readAll().size();
    port_.setRequestToSend(true);
    port_.clearError();
    // Straight to the port, not through its write buffer: a request may hold a device
    // password, and no copy of it is to stay behind in memory the program frees.
    const int fd = int(port_.handle());
    if (fd < 0) {
        return false;
    }
    qsizetype written = 0;
    QElapsedTimer writing;
    writing.start();
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n > 0) {
            written += n;
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && writing.elapsed() < 2000) {
            pollfd p{fd, POLLOUT, 0};
            ::poll(&p, 1, 100);
            continue;
        }
        return false;
    }
    // waitForBytesWritten only hands the bytes to the kernel: a converter that switches
    // direction with RTS would cut off the check byte and CR if RTS fell before the
    // transmitter is empty.
    if (port_.handle() >= 0) {
        ::tcdrain(port_.handle());
    }
    port_.setRequestToSend(false);
    port_.clearError();
    return true;
}

QByteArray SerialTransport::receive(int waitMs) {
    QByteArray got = port_.readAll();
    if (!got.isEmpty() || waitMs <= 0) {
        return got;
    }
    if (EventWait::available()) {
        EventWait wait;
        wait.quitOn(&port_, &QSerialPort::readyRead);
        wait.wait(waitMs);
    } else {
        port_.waitForReadyRead(waitMs);
    }
    return port_.readAll();
}

}  // namespace k417
