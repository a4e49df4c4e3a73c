/*
 * Reads and writes the nine transmission keys of one section through IniFile. Each read falls back
 * to the member's own default from a default-built LinkSettings, so a missing key leaves that
 * default in place. Read and write must use the same key names, or a saved value is not read back.
 */
#include "link/LinkSettings.h"

#include "shell/IniFile.h"

namespace k417 {

LinkSettings LinkSettings::read(const IniFile& ini, const QString& section) {
    LinkSettings s;
    s.mode = ini.readString(section, QStringLiteral("USTodcz"), s.mode);
    s.portName = ini.readString(section, QStringLiteral("RS_portCOM"), s.portName);
    s.baudRate = ini.readString(section, QStringLiteral("RS_predkosc"), s.baudRate);
    s.parity = ini.readString(section, QStringLiteral("RS_parzystosc"), s.parity);
    // crcControl is the only key read as a bool; every other key stays a string, and callers
    // convert it, as the timeouts are converted with toInt.
    s.crcControl = ini.readBool(section, QStringLiteral("RS_kontrolaCRC"), s.crcControl);
    s.portTimeout = ini.readString(section, QStringLiteral("RS_timeout"), s.portTimeout);
    s.ipAddress = ini.readString(section, QStringLiteral("TCP/IP_adres"), s.ipAddress);
    s.ipPort = ini.readString(section, QStringLiteral("TCP/IP_port"), s.ipPort);
    s.ipTimeout = ini.readString(section, QStringLiteral("TCP/IP_timeout"), s.ipTimeout);
    return s;
}

// Every key is written, defaults included, so a saved section holds all nine.
void LinkSettings::write(IniFile& ini, const QString& section) const {
    ini.writeString(section, QStringLiteral("USTodcz"), mode);
    ini.writeString(section, QStringLiteral("RS_portCOM"), portName);
    ini.writeString(section, QStringLiteral("RS_predkosc"), baudRate);
    ini.writeString(section, QStringLiteral("RS_parzystosc"), parity);
    ini.writeString(section, QStringLiteral("RS_timeout"), portTimeout);
    ini.writeBool(section, QStringLiteral("RS_kontrolaCRC"), crcControl);
    ini.writeString(section, QStringLiteral("TCP/IP_adres"), ipAddress);
    ini.writeString(section, QStringLiteral("TCP/IP_port"), ipPort);
    ini.writeString(section, QStringLiteral("TCP/IP_timeout"), ipTimeout);
}

}  // namespace k417
