#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

namespace k417 {

class SerialTransport;
class TcpTransport;

// The link to one device: its transmission settings from the user-device section of
// K417-RP.cfg, the request frame, and one exchange over the serial port or TCP.
class RSN485 {
  public:
    // The steps of the request procedure, for the device functions' texts.
    enum class Outcome { Ok, PortFailed, ConnectFailed, ExchangeFailed, CrcFailed };

    RSN485(const QByteArray& mark, const QString& section);
    ~RSN485();
    RSN485(const RSN485&) = delete;
    RSN485& operator=(const RSN485&) = delete;

    bool OpenPort();
    bool SetPortTimeouts();
    bool ExchangePort();
    bool ConnectTcp();
    bool ExchangeTcp();
    void ClosePort();

    // The request procedure: build the frame of body, open or connect, exchange, check the
    // check byte. Repeated calls reuse the open port or connection.
    Outcome exchange(const QByteArray& body);

    QByteArray mark;
    QString section;
    QByteArray address;
    QString portName;
    QString baudRate;
    QString parity;
    bool crcControl = true;
    QString portTimeout;
    QByteArray request;  // the complete request frame
    QByteArray response;
    int attemptsLeft = 3;
    QString errorCaption;
    QString errorText;
    QString linkState;
    QString mode;
    QString ipAddress;
    QString ipPort;
    QString ipTimeout;

    static constexpr int kSerialLimitMs = 2000;
    static QString defaultIpAddress() { return QStringLiteral("127.0.0.1"); }

  private:
    bool fail(const QString& caption, const QString& text);
    bool takeResponse(const class ResponseAssembler& assembler);

    std::unique_ptr<SerialTransport> serial_;
    std::unique_ptr<TcpTransport> tcp_;
};

}  // namespace k417
