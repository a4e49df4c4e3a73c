#pragma once

#include <QByteArray>
#include <QString>

#include "link/RSN485.h"

namespace k417 {

// The three attempts per step of the multi-step reads: each failed attempt adds a line
// "N. reason" to the log; the read ends after the third, or at once when the TCP connection
// has broken.
class AttemptLog {
  public:
    explicit AttemptLog(RSN485& link) : link_(link) {}

    // Before each step: two more attempts after the first.
    void startStep();
    // After a failed attempt; true when the step is to be sent again.
    bool failed(const QString& reason);
    // The same after a pause (ms > 0) that the window lives through.
    bool failed(const QString& reason, int pauseMs);

    // Where each read pauses 500 ms after a failed exchange.
    struct Pauses {
        bool serialFailure = false;
        bool tcpFailure = true;
        bool wrongCrc = true;
    };
    enum class Sent {
        Answered,  // a response with a right check byte is in the link's response
        Again,     // the attempt failed and was logged: send the step again
        Ended,     // the read ends as failed (attempts used up, or the TCP link broke)
    };
    // One attempt of the current step through the request procedure.
    // expect: what the answer to body looks like (see RSN485::exchange).
    Sent send(const QByteArray& body, const Pauses& pauses, const RSN485::Expect& expect = {});
    // After a successful step the log is emptied.
    void succeeded() { text_.clear(); }
    const QString& text() const { return text_; }

    static QString terminatedStatus() {
        return QStringLiteral("Communication terminated - transmitted data errors.");
    }
    static QString caption() { return QStringLiteral("TRANSMITTED DATA ERRORS !!!"); }

  private:
    RSN485& link_;
    QString text_;
    int attemptsLeft_ = 2;  // after the one being made
};

}  // namespace k417
