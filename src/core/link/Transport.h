#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

namespace k417 {

struct LinkSettings;

// What the link needs of a serial port or a TCP connection: open, send bytes, wait for bytes.
// Waits run an event loop, so a window repaints and its Stop button works meanwhile.
class Transport : public QObject {
    Q_OBJECT
  public:
    // The serial port or the TCP connection the settings name.
    static std::unique_ptr<Transport> forSettings(const LinkSettings& settings);

    // Opens the port or connects; false when that fails.
    virtual bool open() = 0;
    virtual bool isOpen() const = 0;
    // Sends all bytes and returns once they have left (the serial transmitter is empty).
    virtual bool send(const QByteArray& bytes) = 0;
    // Waits up to waitMs for bytes and returns what has arrived, as soon as anything has
    // (empty when nothing did).
    virtual QByteArray receive(int waitMs) = 0;
    virtual void close() = 0;
    // What it is and why it last failed, for a failure's message: "127.0.0.1:502: Connection
    // refused", "/dev/ttyS0: Permission denied".
    virtual QString describe() const { return QString(); }
    // A monotonic clock in milliseconds for the exchange's time limits.
    virtual qint64 nowMs() const;
    // A pause between attempts; the window goes on meanwhile.
    virtual void pause(int ms);
    // Bytes found waiting and dropped before a request left (an answer nobody waited for).
    qint64 staleBytes() const { return stale_; }

  protected:
    qint64 stale_ = 0;
};

}  // namespace k417
