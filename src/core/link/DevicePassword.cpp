#include "link/DevicePassword.h"

#include "shell/IniFile.h"
#include "shell/ProgramFolder.h"

namespace k417 {

QString DevicePassword::refusedValue() {
    const IniFile cfg(ProgramFolder::configFile());
    return cfg.readString(QStringLiteral("Program"), QStringLiteral("RefusedDevicePassword"),
                          QStringLiteral("1234567"));
}

bool DevicePassword::wellFormed(const QString& password) {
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
    if (password == refused) {
        return refusedText();
    }
    return QString();
}

}  // namespace k417
