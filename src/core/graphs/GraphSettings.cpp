/*
 * Reads GraphSettings from an IniFile section and writes them back, one key at a time. Reading
 * starts from each field's default and keeps it whenever the stored text is missing or cannot be
 * parsed. Floats go through floatText and parseFloat, so they are stored with a comma and read
 * back the same way. Writing can cover every key or only a chosen list.
 */
#include "graphs/GraphSettings.h"

#include "archive/ValueText.h"
#include "shell/IniFile.h"

namespace k417 {

QString GraphSettings::floatText(double v) {
    // Fifteen significant digits in 'g' form, with the point then turned into a comma: 0.5 is
    // written as "0,5".
    QString s = QString::number(v, 'g', 15);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

bool GraphSettings::parseFloat(const QString& text, double& v) {
    const QByteArray t = text.trimmed().toLatin1();
    // Blank text is refused, and so is any text holding an 'a', whatever ValueText::toNumber would
    // make of it.
    return !t.isEmpty() && !t.contains('a') && ValueText::toNumber(t, v);
}

GraphSettings GraphSettings::read(const IniFile& ini, const QString& section) {
    GraphSettings s;
    // The default goes in as floatText(def), so a missing key parses back to def; text that fails
    // to parse also gives def.
    auto real = [&](const char* key, double def) {
        double v = def;
        return parseFloat(ini.readString(section, QLatin1String(key), floatText(def)), v) ? v : def;
    };
    s.LNonoff = ini.readBool(section, QStringLiteral("LNonoff"), true);
    s.LNstyl = ini.readString(section, QStringLiteral("LNstyl"), QStringLiteral("line"));
    s.LNgrub = ini.readInteger(section, QStringLiteral("LNgrub"), 1);
    s.PKonoff = ini.readBool(section, QStringLiteral("PKonoff"), true);
    s.PKgrub = ini.readInteger(section, QStringLiteral("PKgrub"), 3);
    // Colours are written as int(…) and cast back to quint32 here, so a round trip keeps the same
    // bits.
    s.TLOkolor = quint32(ini.readInteger(section, QStringLiteral("TLOkolor"), 16777215));
    s.OTHkolor = quint32(ini.readInteger(section, QStringLiteral("OTHkolor"), 0));
    s.SkalaY = ini.readBool(section, QStringLiteral("SkalaY"), false);
    s.SkalaYmax = real("SkalaYmax", 100);
    s.SkalaYmin = real("SkalaYmin", 0);
    s.Ekrany = ini.readBool(section, QStringLiteral("Ekrany"), true);
    s.PKTekran = ini.readInteger(section, QStringLiteral("PKTekran"), 2000);
    s.LNprzerwy = ini.readBool(section, QStringLiteral("LNprzerwy"), false);
    return s;
}

const QStringList& GraphSettings::keys() {
    static const QStringList all{"LNonoff",  "LNstyl",   "LNgrub",   "PKonoff",   "PKgrub",
                                 "TLOkolor", "OTHkolor", "SkalaY",   "SkalaYmax", "SkalaYmin",
                                 "Ekrany",   "PKTekran", "LNprzerwy"};
    return all;
}

void GraphSettings::write(IniFile& ini, const QString& section) const {
    // Uses keys(), so every setting is written, in that order.
    write(ini, section, keys());
}

void GraphSettings::write(IniFile& ini, const QString& section, const QStringList& names) const {
    for (const QString& key : names) {
        QString value;
        if (key == QLatin1String("LNonoff")) {
            // Flags are written as 1 or 0.
            value = QString::number(LNonoff ? 1 : 0);
        } else if (key == QLatin1String("LNstyl")) {
            value = LNstyl;
        } else if (key == QLatin1String("LNgrub")) {
            value = QString::number(LNgrub);
        } else if (key == QLatin1String("PKonoff")) {
            value = QString::number(PKonoff ? 1 : 0);
        } else if (key == QLatin1String("PKgrub")) {
            value = QString::number(PKgrub);
        } else if (key == QLatin1String("TLOkolor")) {
            value = QString::number(int(TLOkolor));
        } else if (key == QLatin1String("OTHkolor")) {
            value = QString::number(int(OTHkolor));
        } else if (key == QLatin1String("SkalaY")) {
            value = QString::number(SkalaY ? 1 : 0);
        } else if (key == QLatin1String("SkalaYmax")) {
            value = floatText(SkalaYmax);
        } else if (key == QLatin1String("SkalaYmin")) {
            value = floatText(SkalaYmin);
        } else if (key == QLatin1String("Ekrany")) {
            value = QString::number(Ekrany ? 1 : 0);
        } else if (key == QLatin1String("PKTekran")) {
            value = QString::number(PKTekran);
        } else if (key == QLatin1String("LNprzerwy")) {
            value = QString::number(LNprzerwy ? 1 : 0);
        } else {
            // A name that matches no setting is skipped, and nothing is written for it.
            continue;
        }
        ini.writeString(section, key, value);
    }
}

}  // namespace k417
