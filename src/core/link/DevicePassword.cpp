/*
 * Checks a user password against the digit rule and against one configured value that is always
 * refused.
 */
#include "link/DevicePassword.h"

#include "shell/IniFile.h"
#include "shell/ProgramFolder.h"

namespace k417 {

QString DevicePassword::refusedValue() {
    const IniFile cfg(ProgramFolder::configFile());
    // The fallback also replaces a configured value that is not exactly seven accepted digits.
    const QString fallback = QStringLiteral("1234567");
    const QString value = cfg.readString(QStringLiteral("Program"),
                                         QStringLiteral("RefusedDevicePassword"), fallback);
    // Only a value the edit can hold means anything: seven digits from 1 to 9.
    return value.size() == kMaxLength && wellFormed(value) ? value : fallback;
}

bool DevicePassword::wellFormed(const QString& password) {
    // An empty password passes this check; problem() is what rejects it.
    if (password.size() > kMaxLength) {
        return false;
    }
    for (const QChar c : password) {
        if (!acceptsCharacter(c)) {
            return false;
        }
    }
    return true;
}

QString DevicePassword::problem(const QString& password, const QString& refused) {
    if (password.isEmpty()) {
        return emptyText();
    }
    // Only an exact match is refused; any other value gives an empty result.
    if (password == refused) {
        return refusedText();
    }
    return QString();
}

}  // namespace k417
