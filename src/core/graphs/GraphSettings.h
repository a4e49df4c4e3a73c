#pragma once

#include <QString>

namespace k417 {

class IniFile;

// The graph settings stored per user and device (the same section as the values' settings).
struct GraphSettings {
    bool LNonoff = true;
    QString LNstyl = QStringLiteral("line");
    int LNgrub = 1;
    bool PKonoff = true;
    int PKgrub = 3;
    quint32 TLOkolor = 16777215;
    quint32 OTHkolor = 0;
    bool SkalaY = false;
    double SkalaYmax = 100;
    double SkalaYmin = 0;
    bool Ekrany = true;
    int PKTekran = 2000;

    static GraphSettings read(const IniFile& ini, const QString& section);
    // Writes every key, in the dialog's order.
    void write(IniFile& ini, const QString& section) const;

    // Floats as decimal text with a comma.
    static QString floatText(double v);
    static bool parseFloat(const QString& text, double& v);
};

}  // namespace k417
