#pragma once

#include <QString>

namespace k417 {

class IniFile;

// The transmission settings of one user-device section of K417-RP.cfg, read once and handed
// to whoever talks to that device.
struct LinkSettings {
    QString mode = QStringLiteral("COM");
    QString portName = QStringLiteral("COM1");
    QString baudRate = QStringLiteral("9600");
    QString parity = QStringLiteral("even");
    bool crcControl = true;
    QString portTimeout = QStringLiteral("0");
    QString ipAddress = defaultIpAddress();
    QString ipPort = QStringLiteral("502");
    QString ipTimeout = QStringLiteral("0");

    static QString defaultIpAddress() { return QStringLiteral("127.0.0.1"); }

    bool serial() const { return mode != QLatin1String("TCP/IP"); }
    // The keys of section, each missing one at its default.
    static LinkSettings read(const IniFile& ini, const QString& section);
    void write(IniFile& ini, const QString& section) const;
};

}  // namespace k417
