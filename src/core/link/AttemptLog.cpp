#include "link/AttemptLog.h"

#include "link/RSN485.h"

namespace k417 {

void AttemptLog::startStep() {
    link_.attemptsLeft = 2;
}

bool AttemptLog::failed(const QString& reason) {
    text_ +=
        QString::number(3 - link_.attemptsLeft) + QStringLiteral(". ") + reason + QLatin1Char('\n');
    if (link_.linkState == QLatin1String("ERR_IP") || link_.attemptsLeft == 0) {
        return false;
    }
    --link_.attemptsLeft;
    return true;
}

}  // namespace k417
