#pragma once

#include <QList>
#include <QString>

#include "graphs/KanWyk.h"

namespace k417 {

class IniFile;

// The stored display settings of one chosen value: "1@255@" (shown, colour as a decimal
// Windows RGB value) under the value's key in the user-device section of K417-RP.cfg.
class ValueSettings {
  public:
    // "ADMIN 03": the user's name, a blank, the device address.
    static QString section(const QString& user, const QString& deviceAddress);

    // Reads the value's settings into kanWyk; false when the entry is missing or malformed,
    // and kanWyk is then "shown" with a palette colour none of the taken ones (the colours of
    // the values already chosen) is; the caller stores it, so it stays.
    static bool load(const IniFile& ini, const QString& section, KanWyk& kanWyk,
                     const QList<quint32>& taken = {});
    // Writes the entry (the caller saves the file). A key that names a setting of the same
    // section (a channel called "TCP/IP_port" or "LNonoff") is not stored: its colour lives
    // as long as the graph.
    static bool store(IniFile& ini, const QString& section, const KanWyk& kanWyk);
    static bool reserved(const QString& key);

    // The hourly archive key: descriptor key + every one of "min", "average", "max", "time"
    // found in the caption, in that order.
    static QString hourlyKey(const QString& klucz, const QString& opis);
};

}  // namespace k417
