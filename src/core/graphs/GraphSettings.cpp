#include "graphs/GraphSettings.h"

#include "archive/ValueText.h"
#include "shell/IniFile.h"

namespace k417 {

QString GraphSettings::floatText(double v) {
    QString s = QString::number(v, 'g', 15);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

bool GraphSettings::parseFloat(const QString& text, double& v) {
    const QByteArray t = text.trimmed().toLatin1();
    return !t.isEmpty() && !t.contains('a') && ValueText::toNumber(t, v);
}

GraphSettings GraphSettings::read(const IniFile& ini, const QString& section) {
    GraphSettings s;
    auto real = [&](const char* key, double def) {
        double v = def;
        return parseFloat(ini.readString(section, QLatin1String(key), floatText(def)), v) ? v : def;
    };
    s.LNonoff = ini.readBool(section, QStringLiteral("LNonoff"), true);
    s.LNstyl = ini.readString(section, QStringLiteral("LNstyl"), QStringLiteral("line"));
    s.LNgrub = ini.readInteger(section, QStringLiteral("LNgrub"), 1);
    s.PKonoff = ini.readBool(section, QStringLiteral("PKonoff"), true);
    s.PKgrub = ini.readInteger(section, QStringLiteral("PKgrub"), 3);
    s.TLOkolor = quint32(ini.readInteger(section, QStringLiteral("TLOkolor"), 16777215));
    s.OTHkolor = quint32(ini.readInteger(section, QStringLiteral("OTHkolor"), 0));
    s.SkalaY = ini.readBool(section, QStringLiteral("SkalaY"), false);
    s.SkalaYmax = real("SkalaYmax", 100);
    s.SkalaYmin = real("SkalaYmin", 0);
    s.Ekrany = ini.readBool(section, QStringLiteral("Ekrany"), true);
    s.PKTekran = ini.readInteger(section, QStringLiteral("PKTekran"), 2000);
    return s;
}

void GraphSettings::write(IniFile& ini, const QString& section) const {
    ini.writeBool(section, QStringLiteral("LNonoff"), LNonoff);
    ini.writeString(section, QStringLiteral("LNstyl"), LNstyl);
    ini.writeInteger(section, QStringLiteral("LNgrub"), LNgrub);
    ini.writeBool(section, QStringLiteral("PKonoff"), PKonoff);
    ini.writeInteger(section, QStringLiteral("PKgrub"), PKgrub);
    ini.writeInteger(section, QStringLiteral("TLOkolor"), int(TLOkolor));
    ini.writeInteger(section, QStringLiteral("OTHkolor"), int(OTHkolor));
    ini.writeBool(section, QStringLiteral("SkalaY"), SkalaY);
    ini.writeString(section, QStringLiteral("SkalaYmax"), floatText(SkalaYmax));
    ini.writeString(section, QStringLiteral("SkalaYmin"), floatText(SkalaYmin));
    ini.writeBool(section, QStringLiteral("Ekrany"), Ekrany);
    ini.writeInteger(section, QStringLiteral("PKTekran"), PKTekran);
    ini.save();
}

}  // namespace k417
