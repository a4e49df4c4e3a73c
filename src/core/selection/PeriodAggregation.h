#pragma once

#include <QString>

#include "selection/SelectionResult.h"

namespace k417 {

struct SelectionSource;
class Progress;

// Minute, hour, day or month minima, maxima or averages of every process value of a main
// archive: one computed record per run of records of the same period, stamped with the
// period's beginning, record number "000000" and code word "----".
class PeriodAggregation {
  public:
    enum class Function { Minimum, Maximum, Average };
    enum class Period { Minute, Hour, Day, Month };

    // From the menu item names (MIN_min, MAX_godz, SRD_mies, ...).
    static bool fromItem(const QString& item, Function& function, Period& period);

    static QString workingText(Function f);
    static QString doneText(Function f);
    static QString corruptedMessage(Function f);
    static QString corruptedCaption() { return QStringLiteral("DEMAGED MEASUREMENT DATA !!!"); }
    static QString nothingMessage(Function f);
    static QString nothingCaption(Function f);
    // "00.000;-0.000" with a decimal comma, cut to six characters.
    static QByteArray averageText(float value);

    static SelectionResult run(const SelectionSource& source, Function function, Period period,
                               const QString& target, Progress& progress);
};

}  // namespace k417
