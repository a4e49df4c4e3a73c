/*
 * Polls H_STATUS until a state reply arrives or the busy replies run out, and keeps the last state
 * so the confirmed text can name it.
 */
#include "link/ConfirmationWait.h"

#include "link/ArchiveStatus.h"
#include "link/Frame.h"
#include "link/RSN485.h"
#include "link/ResponseCodes.h"

namespace k417 {

QString ConfirmationWait::confirmedText() const {
    if (!requestBusy_) {
        return successText();
    }
    const QString name = ArchiveStatus::stateName(state_);
    return busyText(name.isEmpty() ? state_ : name);
}

bool ConfirmationWait::run(const std::function<void(int busy)>& tick) {
    for (int busy = 0;;) {
        // The pause comes before every poll, the first one included.
        link_.pause(link_.pace.confirmationIntervalMs);
        if (tick) {
            tick(busy);
        }
        if (link_.settings.serial()) {
            link_.ClosePort();
        }
        if (link_.exchange(Frame::body(link_.address, "H_STATUS")) != RSN485::Outcome::Ok) {
            return false;
        }
        const QList<QByteArray> reply = ArchiveStatus::items(link_.response);
        // Seven items are a state reply: the wait ends here, and is true only when the state is
        // the expected one.
        if (reply.size() == 7) {
            state_ = ResponseCodes::normalized(reply[1]);
            return ResponseCodes::normalized(reply[1]) == QString::fromLatin1(expected_);
        }
        const QString code = ResponseCodes::normalized(reply.value(2));
        const bool deviceBusy = reply.size() == 4 && reply[1] == "A" &&
                                (code == QLatin1String("19") || code == QLatin1String("90"));
        // Any reply other than a busy one ends the wait as failed, and so does the sixtieth busy
        // reply.
        if (!deviceBusy || ++busy >= kMaxBusy) {
            return false;
        }
    }
}

}  // namespace k417
