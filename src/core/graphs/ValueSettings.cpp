/*
 * Reads and writes one chosen value's shown flag and colour as an "on@colour@" entry in an IniFile
 * section named by section(). load accepts only three '@' pieces with an empty last one and a
 * colour from 0 to 0xFFFFFF; otherwise it falls back to shown with a colour GraphPalette::unused
 * picks from the taken ones. store writes the same form back. reserved() keeps both away from keys
 * the section uses for other settings, and hourlyKey builds the key of an hourly archive value.
 */
#include "graphs/ValueSettings.h"

#include <QStringList>

#include "graphs/GraphPalette.h"
#include "graphs/GraphSettings.h"
#include "shell/IniFile.h"

namespace k417 {

QString ValueSettings::section(const QString& user, const QString& deviceAddress) {
    return user + QLatin1Char(' ') + deviceAddress;
}

QString ValueSettings::hourlyKey(const QString& klucz, const QString& opis) {
    QString key = klucz.trimmed();
    // The words are added in this fixed order, not the caption's: klucz " T1 " with caption "max
    // and min" gives "T1minmax".
    for (const char* word : {"min", "average", "max", "time"}) {
        if (opis.contains(QLatin1String(word))) {
            key += QLatin1String(word);
        }
    }
    return key;
}

bool ValueSettings::reserved(const QString& key) {
    static const QStringList others{"USTodcz",        "RS_portCOM", "RS_predkosc",  "RS_parzystosc",
                                    "RS_kontrolaCRC", "RS_timeout", "TCP/IP_adres", "TCP/IP_port",
                                    "TCP/IP_timeout", "BOKwykres"};
    const QString k = key.trimmed();
    // The key is trimmed and compared without case, so " tcp/ip_PORT " is reserved too.
    return others.contains(k, Qt::CaseInsensitive) ||
           GraphSettings::keys().contains(k, Qt::CaseInsensitive);
}

bool ValueSettings::load(const IniFile& ini, const QString& section, KanWyk& kanWyk,
                         const QList<quint32>& taken) {
    const QString text = reserved(kanWyk.settingsKey)
                             ? QString()
                             : ini.readString(section, kanWyk.settingsKey, QString());
    const QStringList parts = text.split(QLatin1Char('@'));
    bool onOk = false;
    bool colourOk = false;
    // "1@255@" splits into "1", "255" and an empty piece; any other shape, including the empty
    // text read for a reserved key, leaves onOk false.
    const int on = parts.size() == 3 && parts[2].isEmpty() ? parts[0].trimmed().toInt(&onOk) : 0;
    const qint64 colour = onOk ? parts[1].trimmed().toLongLong(&colourOk) : 0;
    if (onOk && colourOk && colour >= 0 && colour <= 0xFFFFFF) {
        kanWyk.onoff = on != 0;
        kanWyk.kolor = quint32(colour);
        return true;
    }
    kanWyk.onoff = true;
    kanWyk.kolor = GraphPalette::unused(taken);
    return false;
}

bool ValueSettings::store(IniFile& ini, const QString& section, const KanWyk& kanWyk) {
    if (reserved(kanWyk.settingsKey)) {
        return false;
    }
    // Returns writeString's own result; the colour is written in decimal, e.g. "0@255@".
    return ini.writeString(section, kanWyk.settingsKey,
                           QStringLiteral("%1@%2@").arg(kanWyk.onoff ? 1 : 0).arg(kanWyk.kolor));
}

}  // namespace k417
