#pragma once

#include <QString>

namespace k417 {

// One reading element: a process value or a totaliser of the device, and where its value
// box stands on its group's picture. The group is the first character of the caption.
struct KN_WZ {
    bool visible = false;
    QString identifier;
    QString caption;
    QString unit;
    int left = 0;
    int top = 0;

    QChar group() const { return caption.isEmpty() ? QChar() : caption.at(0); }
    // The caption, with " [unit]" when there is a unit.
    QString label() const {
        return unit.isEmpty() ? caption : caption + QStringLiteral(" [") + unit + QLatin1Char(']');
    }
};

}  // namespace k417
