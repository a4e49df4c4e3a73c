#pragma once

#include <QByteArray>

namespace k417 {

// Line 1 of every archive and log heading: device fields and the format code, whose
// positions are counted from its end (position L-k is at index L-k-1).
class IdentificationLine {
  public:
    QByteArray deviceName;
    QByteArray deviceAddress;
    QByteArray serialNumber;
    QByteArray formatCode;

    // False when the line has no ";".
    bool parse(const QByteArray& line);

    // Character at position L-k; '\0' when the code is too short to have it.
    char at(int k) const;
    // Two decimal digits at positions L-k and L-k+1; -1 when they are not a number.
    int twoDigits(int k) const;
    // n characters from position L-k; empty when the code is too short.
    QByteArray slice(int k, int n) const;
};

}  // namespace k417
