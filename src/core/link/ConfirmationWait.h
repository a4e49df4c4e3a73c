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

    ConfirmationWait(RSN485& link, QByteArray expectedState)
        : link_(link), expected_(std::move(expectedState)) {}

    // tick(busy) after every wait: the gauge moves on by one and busy answers so far are
    // shown. True when the device confirmed.
    bool run(const std::function<void(int busy)>& tick);

    static QString successText() { return QStringLiteral("OK\nOperation is successful."); }
    static QString failureText() {
        return QStringLiteral("FAILURE\nerror or no operation confirmation.");
    }

  private:
    RSN485& link_;
    QByteArray expected_;
};

}  // namespace k417
