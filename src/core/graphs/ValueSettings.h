#pragma once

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

    // Reads the value's settings into kanWyk; a missing or malformed entry gets "shown" and a
    // random colour, written back at once so the colour stays.
    static void load(IniFile& ini, const QString& section, KanWyk& kanWyk);
    static void store(IniFile& ini, const QString& section, const KanWyk& kanWyk);

    static quint32 randomColour();
    // The hourly archive key: descriptor key + every one of "min", "average", "max", "time"
    // found in the caption, in that order.
    static QString hourlyKey(const QString& klucz, const QString& opis);
};

}  // namespace k417
