#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

namespace k417 {

// What k417-sim answers: a K417 device at one address, serving the files it was given, with
// faults on request. Requests and answers are whole frames.
class DeviceSimulator {
  public:
    enum class Fault { None, WrongCrc, Silence, Garbage, SecondFrame, Busy90, Busy19, Drop, Nuls };

    explicit DeviceSimulator(QByteArray address = "03") : address_(std::move(address)) {}

    // "crc", "silence", "garbage", "double", "busy90", "busy19", "drop", "nul", each with an
    // optional ":N" for the first N answers only. False for an unknown name.
    bool addFault(const QString& spec);
    void serveArchive(const QString& path);
    void serveFile(const QString& which, const QString& path);  // "events", "auth", "hourly"

    // Bytes that came in; returns the answers to every complete request in them.
    QList<QByteArray> feed(const QByteArray& bytes);
    // The answer frame to one request frame; empty for no answer. drop is set when the
    // connection should be closed instead.
    QByteArray answer(const QByteArray& frame, bool& drop);
    // The answer text (without check byte and CR) to a request body.
    QByteArray reply(const QByteArray& body) const;

    static QByteArray frame(const QByteArray& text);

  private:
    Fault nextFault();

    QByteArray address_;
    QByteArray pending_;
    QList<QPair<Fault, int>> faults_;  // fault, answers left (-1: all)
    QString archive_;
    QMap<QString, QString> files_;
};

}  // namespace k417
