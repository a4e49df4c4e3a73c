#pragma once

#include <QString>
#include <QStringList>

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
    // Beside the drawing that joins across missing values: break the lines where a value is
    // missing (no value, a record without data, a gap in the record numbers).
    bool LNprzerwy = false;

    static GraphSettings read(const IniFile& ini, const QString& section);
    // Writes every key, in the dialog's order (the caller saves the file).
    void write(IniFile& ini, const QString& section) const;
    // Writes the named keys alone, as the graph window's buttons do.
    void write(IniFile& ini, const QString& section, const QStringList& keys) const;
    // The names of every key, in the dialog's order.
    static const QStringList& keys();

    // Floats as decimal text with a comma.
    static QString floatText(double v);
    static bool parseFloat(const QString& text, double& v);
};

}  // namespace k417
