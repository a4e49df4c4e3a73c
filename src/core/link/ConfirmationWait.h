#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace k417 {

class RSN485;

// After a start or stop was accepted: the archive state is asked once a second (the link's
// pace) until the
// device reports expectedState, another state, anything else, or has been busy 60 times.
class ConfirmationWait {
  public:
    static constexpr int kMaxBusy = 60;

    // requestBusy: the start or stop itself was answered busy (19, 90): the device may not
    // have taken it, so its state at the end is told rather than a bare success.
    ConfirmationWait(RSN485& link, QByteArray expectedState, bool requestBusy = false)
        : link_(link), expected_(std::move(expectedState)), requestBusy_(requestBusy) {}

    // tick(busy) after every wait: the gauge moves on by one and busy answers so far are
    // shown. True when the device confirmed.
    bool run(const std::function<void(int busy)>& tick);

    static QString successText() { return QStringLiteral("OK\nOperation is successful."); }
    // What the window and the command line show once run() has returned confirmed.
    QString confirmedText() const;
    static QString busyText(const QString& stateName) {
        return QStringLiteral("DEVICE WAS BUSY\nArchive state: ") + stateName;
    }
    static QString failureText() {
        return QStringLiteral("FAILURE\nerror or no operation confirmation.");
    }

  private:
    RSN485& link_;
    QByteArray expected_;
    bool requestBusy_ = false;
    QString state_;  // the archive state of the last status answer
};

}  // namespace k417
