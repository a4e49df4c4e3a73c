#pragma once

#include <QString>

namespace k417 {

// A current value as the device sends it: a number with a decimal comma, "a" in place of
// the comma when the value is uncertain, "--" or "**" when there is no value.
class ReadingValue {
  public:
    // How a value cell is painted.
    enum class Shade { Window, Face, Yellow };
    static Shade shade(const QString& value);

    static bool noValue(const QString& value) { return value.contains(QLatin1String("**")); }
    static bool dashes(const QString& value) { return value.contains(QLatin1String("--")); }
    static bool uncertain(const QString& value) { return value.contains(QLatin1Char('a')); }

    // The number drawn on the graph; false for "**", "--" and what is no number.
    static bool number(const QString& value, double& y);
};

}  // namespace k417
