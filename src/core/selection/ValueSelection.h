#pragma once

#include <QList>
#include <QString>

#include "selection/SelectionResult.h"

namespace k417 {

struct SelectionSource;
class Progress;

// The records with data in which at least one chosen value is below, inside, outside or
// above its borders. Choice i is value field i of a record (its (i + 5)-th field).
class ValueSelection {
  public:
    enum class Mode { Min, MinMax, OutsideMinMax, Max };
    struct Choice {
        int index = 0;
        double min = 0;
        double max = 0;
    };

    // "MIN", "MIN_MAX", "pozaMIN_MAX", "MAX"; false for any other text.
    static bool modeFromName(const QString& name, Mode& mode);
    // The menu item that opens the mode: MM_mniejsze, MM_przedzial, MM_poza_przedzial, MM_wieksze.
    static bool modeFromItem(const QString& item, Mode& mode);
    static bool hasLower(Mode mode) { return mode != Mode::Max; }
    static bool hasUpper(Mode mode) { return mode != Mode::Min; }
    static bool qualifies(Mode mode, double v, const Choice& c);
    // A border as the user types it: a number with a decimal comma or point. "a" marks an
    // emergency value in a record, never a decimal separator in a border.
    static bool parseBorder(const QString& text, double& v);
    // Both borders are in use and the upper one is below the lower one.
    static bool inverted(Mode mode, const Choice& c) {
        return (mode == Mode::MinMax || mode == Mode::OutsideMinMax) && c.max < c.min;
    }

    static QString corruptedMessage() {
        return QStringLiteral(
            "Selected data file\nis not correct archive file\nor contains corrupted data.");
    }
    static QString corruptedCaption() { return QStringLiteral("DEMAGED MEASUREMENT DATA !!!"); }
    static QString noChoiceMessage() {
        return QStringLiteral("Select at least one archived value data\nto conduct selection.");
    }
    static QString wrongBordersMessage() {
        return QStringLiteral(
            "Wrong border values for selection\nor no values entered.\nCorrect "
            "proper items to execute function.");
    }
    static QString invertedBordersMessage() {
        return QStringLiteral(
            "Border values for selection are NOT set correctly.\nMINIMAL value "
            "have to be smaller than MAXIMUM value.\nCorrect proper items to "
            "execute function.");
    }

    static SelectionResult run(const SelectionSource& source, Mode mode,
                               const QList<Choice>& choices, const QString& target,
                               Progress& progress);
};

}  // namespace k417
