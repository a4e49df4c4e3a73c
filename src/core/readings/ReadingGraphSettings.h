#pragma once

#include <QList>
#include <QString>

namespace k417 {

class IniFile;

// The running graph's settings of one window section: the points kept per line, automatic
// or fixed Y range ("BOKwykres"), and per table row whether it is drawn and its colour.
struct ReadingGraphSettings {
    int points = 100;
    bool autoY = true;
    QString minY = QStringLiteral("0,0");
    QString maxY = QStringLiteral("100,0");

    static ReadingGraphSettings read(const IniFile& ini, const QString& section);
    // Into the in-memory file; the caller saves it.
    void write(IniFile& ini, const QString& section) const;
    QString text() const;

    struct Row {
        bool shown = true;
        unsigned colour = 0;  // 0xBBGGRR, as the configuration stores it
    };
    // The row's key (its caption); a missing key gives a shown row of a palette colour that
    // none of the taken ones (the rows before it) is.
    static Row readRow(const IniFile& ini, const QString& section, const QString& caption,
                       const QList<quint32>& taken = {});
    static void writeRow(IniFile& ini, const QString& section, const QString& caption,
                         const Row& row);

    // A range text of the Y edits as a number (decimal comma or point); false when it is
    // none.
    static bool number(const QString& text, double& value);
};

}  // namespace k417
