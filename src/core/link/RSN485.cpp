#include "link/RSN485.h"

#include <QElapsedTimer>

#include "link/Frame.h"
#include "link/ResponseAssembler.h"
#include "link/SerialTransport.h"
#include "link/TcpTransport.h"
#include "shell/IniFile.h"
#include "shell/ProgramFolder.h"

namespace k417 {

namespace {

const QString kTransmission = QStringLiteral("DATA TRANSMISSION ERROR !!!");

}  // namespace

RSN485::RSN485(const QByteArray& mark_, const QString& section_)
    : mark(mark_), section(section_), address(section_.right(2).toLatin1()) {
    const IniFile ini(ProgramFolder::file(QStringLiteral("K417-RP.cfg")));
    mode = ini.readString(section, QStringLiteral("USTodcz"), QStringLiteral("COM"));
    portName = ini.readString(section, QStringLiteral("RS_portCOM"), QStringLiteral("COM1"));
    baudRate = ini.readString(section, QStringLiteral("RS_predkosc"), QStringLiteral("9600"));
    parity = ini.readString(section, QStringLiteral("RS_parzystosc"), QStringLiteral("even"));
    crcControl = ini.readBool(section, QStringLiteral("RS_kontrolaCRC"), true);
    portTimeout = ini.readString(section, QStringLiteral("RS_timeout"), QStringLiteral("0"));
    ipAddress = ini.readString(section, QStringLiteral("TCP/IP_adres"), defaultIpAddress());
    ipPort = ini.readString(section, QStringLiteral("TCP/IP_port"), QStringLiteral("502"));
    ipTimeout = ini.readString(section, QStringLiteral("TCP/IP_timeout"), QStringLiteral("0"));
}

RSN485::~RSN485() = default;

bool RSN485::fail(const QString& caption, const QString& text) {
    errorCaption = caption;
    errorText = text;
    return false;
}

bool RSN485::OpenPort() {
    serial_ = std::make_unique<SerialTransport>();
    if (!serial_->open(portName, baudRate.toInt(), parity)) {
        serial_.reset();
        return fail(QStringLiteral("SETTING PORT COM ERROR !!!"),
                    QStringLiteral("Port is used by another application\nor is set "
                                   "incorrectly.\nChange port number COM."));
    }
    return true;
}

void RSN485::ClosePort() {
    serial_.reset();
}

bool RSN485::SetPortTimeouts() {
    if (serial_) {
        serial_->setTimeouts(portTimeout.toInt());
    }
    return true;
}

bool RSN485::takeResponse(const ResponseAssembler& assembler) {
    switch (assembler.take(response)) {
        case ResponseAssembler::Result::Complete:
            return true;
        case ResponseAssembler::Result::NoData:
            return fail(kTransmission, QStringLiteral("No data received from device."));
        case ResponseAssembler::Result::NoBeginning:
            return fail(
                kTransmission,
                QStringLiteral("No beginning mark detected\nin received data from device."));
        case ResponseAssembler::Result::NoEnd:
            return fail(kTransmission,
                        QStringLiteral("No end mark detected\nin received data from device."));
    }
    return false;
}

bool RSN485::ExchangePort() {
    response.clear();
    if (!serial_ || !serial_->send(request)) {
        return fail(kTransmission, QStringLiteral("No data received from device."));
    }
    ResponseAssembler assembler(mark);
    QElapsedTimer started;
    started.start();
    QByteArray last;
    for (;;) {
        last = serial_->readOnce();
        assembler.feedSerial(last);
        if (assembler.hasEnd() || started.elapsed() >= kSerialLimitMs) {
            break;
        }
    }
    if (last.isEmpty() && !assembler.hasEnd()) {
        return fail(kTransmission, QStringLiteral("No data received from device."));
    }
    return takeResponse(assembler);
}

bool RSN485::ConnectTcp() {
    if (!tcp_) {
        tcp_ = std::make_unique<TcpTransport>();
    }
    const int waitMs = 1000 * ipTimeout.toInt() + 3000;
    if (!tcp_->connect(ipAddress, quint16(ipPort.toUInt()), waitMs)) {
        return fail(QStringLiteral("ERROR CONNECTION WITH IP ADDRESS"),
                    QStringLiteral("Connection with IP address and port has failure.\nChange "
                                   "settings in menu: Transmission settings."));
    }
    return true;
}

bool RSN485::ExchangeTcp() {
    response.clear();
    auto broken = [this] {
        linkState = QStringLiteral("ERR_IP");
        return fail(QStringLiteral("WARNING !!!"),
                    QStringLiteral("Connection with IP address has broken."));
    };
    if (tcp_) {
        tcp_->receive(0);  // notices a connection the converter has closed meanwhile
    }
    if (!tcp_ || !tcp_->isOpen() || !tcp_->send(request)) {
        return broken();
    }
    ResponseAssembler assembler(mark);
    const qint64 limit = 1000LL * ipTimeout.toInt() + 1000;
    QElapsedTimer started;
    started.start();
    while (!assembler.hasEnd() && started.elapsed() < limit) {
        const QByteArray chunk = tcp_->receive(int(limit - started.elapsed()));
        if (!chunk.isEmpty()) {
            assembler.feedTcp(chunk);
        } else if (!tcp_->isOpen()) {
            return broken();
        }
    }
    return takeResponse(assembler);
}

RSN485::Outcome RSN485::exchange(const QByteArray& body) {
    request = Frame::BuildRequest(body);
    const bool serial = mode != QLatin1String("TCP/IP");
    if (serial) {
        if (!serial_ && !OpenPort()) {
            return Outcome::PortFailed;
        }
        SetPortTimeouts();
        if (!ExchangePort()) {
            return Outcome::ExchangeFailed;
        }
    } else {
        if (!ConnectTcp()) {
            return Outcome::ConnectFailed;
        }
        if (!ExchangeTcp() || linkState == QLatin1String("ERR_IP")) {
            return Outcome::ExchangeFailed;
        }
    }
    return Frame::CheckResponseCrc(response, crcControl) ? Outcome::Ok : Outcome::CrcFailed;
}

}  // namespace k417
