/*
 * Reads device value text: shade picks a cell's colour, number gives the point drawn on the graph.
 */
#include "readings/ReadingValue.h"

namespace k417 {

ReadingValue::Shade ReadingValue::shade(const QString& value) {
    Shade s = Shade::Window;
    if (noValue(value)) {
        s = Shade::Face;
    }
    // Checked last, so Yellow wins over Face when a value holds both markers.
    if (dashes(value) || uncertain(value)) {
        s = Shade::Yellow;
    }
    return s;
}

bool ReadingValue::number(const QString& value, double& y) {
    if (noValue(value) || dashes(value)) {
        return false;
    }
    QString text = value.trimmed();
    const int a = static_cast<int>(text.indexOf(QLatin1Char('a')));
    if (a >= 0) {
        // Example: "83a5" becomes "83,5", then "83.5".
        text[a] = QLatin1Char(',');
    }
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    y = text.toDouble(&ok);
    return ok;
}

}  // namespace k417
