/*
 * Reads and writes the running graph's settings in the ini file. One key joins the point count,
 * the automatic flag and the Y range with ';'. Each table row has its own key, named by its
 * caption, that holds a shown flag and a colour.
 */
#include "readings/ReadingGraphSettings.h"

#include <QStringList>

#include "graphs/GraphPalette.h"
#include "shell/IniFile.h"

namespace k417 {

namespace {

const QString kKey = QStringLiteral("BOKwykres");

}  // namespace

ReadingGraphSettings ReadingGraphSettings::read(const IniFile& ini, const QString& section) {
    ReadingGraphSettings s;
    // A missing key reads as 100 points, automatic Y, and a range of 0,0 to 100,0.
    const QStringList f =
        ini.readString(section, kKey, QStringLiteral("100;1;0,0;100,0")).split(QLatin1Char(';'));
    bool ok = false;
    const int points = f.value(0).toInt(&ok);
    // A count that is no integer or is negative keeps the default of 100.
    if (ok && points >= 0) {
        s.points = points;
    }
    // Any second field but "0", an empty or missing one included, means automatic Y.
    s.autoY = f.value(1) != QLatin1String("0");
    const QString min = f.value(2);
    const QString max = f.value(3);
    // "Emin", "Emax" or an empty field give the default edge; any other text is kept as written,
    // numeric or not, and only number later checks it.
    s.minY = min.isEmpty() || min == QLatin1String("Emin") ? QStringLiteral("0,0") : min;
    s.maxY = max.isEmpty() || max == QLatin1String("Emax") ? QStringLiteral("100,0") : max;
    return s;
}

QString ReadingGraphSettings::text() const {
    return QString::number(points) + QLatin1Char(';') +
           (autoY ? QLatin1Char('1') : QLatin1Char('0')) + QLatin1Char(';') + minY +
           QLatin1Char(';') + maxY;
}

void ReadingGraphSettings::write(IniFile& ini, const QString& section) const {
    ini.writeString(section, kKey, text());
}

ReadingGraphSettings::Row ReadingGraphSettings::readRow(const IniFile& ini, const QString& section,
                                                        const QString& caption,
                                                        const QList<quint32>& taken) {
    const QString value = ini.readString(section, caption, QString());
    Row row;
    if (value.isEmpty()) {
        row.colour = GraphPalette::unused(taken);
        return row;
    }
    // "0;255" is a hidden row of colour 255: the colour is read from the third character on, after
    // a one-character flag and its separator.
    row.shown = !value.startsWith(QLatin1Char('0'));
    bool ok = false;
    const qlonglong colour = value.mid(2).toLongLong(&ok);
    // Only the low 24 bits are kept; colour text that is no non-negative integer gets a palette
    // colour none of the taken rows has.
    row.colour = ok && colour >= 0 ? unsigned(colour & 0xFFFFFF) : GraphPalette::unused(taken);
    return row;
}

void ReadingGraphSettings::writeRow(IniFile& ini, const QString& section, const QString& caption,
                                    const Row& row) {
    ini.writeString(
        section, caption,
        (row.shown ? QStringLiteral("1;") : QStringLiteral("0;")) + QString::number(row.colour));
}

bool ReadingGraphSettings::number(const QString& text, double& value) {
    bool ok = false;
    // A decimal comma becomes a point before parsing, so "12,5" gives 12.5; this works on a copy,
    // so text itself is not changed.
    value = QString(text).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok;
}

}  // namespace k417
