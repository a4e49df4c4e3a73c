#pragma once

#include <QString>

namespace k417 {

// The password of a device user, as the user identification window takes it: the digits 1
// to 9, at most seven, not empty and not the one value the device keeps for itself.
class DevicePassword {
  public:
    static constexpr int kMaxLength = 7;

    static bool acceptsCharacter(QChar c) { return c >= QLatin1Char('1') && c <= QLatin1Char('9'); }
    // The seven-digit value that is never accepted: [Program] RefusedDevicePassword of
    // K417-RP.cfg, "1234567" when the key is absent.
    static QString refusedValue();
    // Empty when password may be sent; else the message that says what is wrong.
    static QString problem(const QString& password, const QString& refused);
    // True when password is only digits 1 to 9 and not longer than the edit takes.
    static bool wellFormed(const QString& password);

    static QString emptyText() {
        return QStringLiteral("No user password entered !!!\nEnter password.");
    }
    static QString refusedText() {
        return QStringLiteral("Entered password is incorrect !!!\nCorrect password.");
    }
};

}  // namespace k417
