#pragma once

#include <QByteArray>

namespace k417 {

// Number conversions of record fields, by their digits and never through a locale.
class ValueText {
  public:
    // A value field: "," or "." is the decimal separator; an "a" in its place marks an
    // emergency value that still counts ("83a5" is 83,5). A field containing "--" or "**",
    // or that is no number at all, has no value: false.
    static bool toNumber(const char* text, int size, double& out);
    static bool toNumber(const QByteArray& text, double& out) {
        return toNumber(text.constData(), static_cast<int>(text.size()), out);
    }
    // A decimal integer, blanks around it allowed, an optional sign; false when not a number.
    static bool toInteger(const char* text, int size, qint64& out);
    static bool toInteger(const QByteArray& text, qint64& out) {
        return toInteger(text.constData(), static_cast<int>(text.size()), out);
    }
};

}  // namespace k417
