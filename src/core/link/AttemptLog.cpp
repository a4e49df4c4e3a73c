/*
 * Counts the attempts of one step, writes each failure as a numbered line, and tells the caller
 * whether to send the step again. send() turns the link's exchange outcome into that choice,
 * pausing 500 ms between tries where the given Pauses ask for it.
 */
#include "link/AttemptLog.h"

#include "link/RSN485.h"
#include "link/RequestFailure.h"

namespace k417 {

void AttemptLog::startStep() {
    attemptsLeft_ = 2;
}

bool AttemptLog::failed(const QString& reason) {
    // The number is the attempt just made: with 2, 1 and 0 attempts left it reads 1, 2 and 3.
    text_ += QString::number(3 - attemptsLeft_) + QStringLiteral(". ") + reason + QLatin1Char('\n');
    // A broken link ends the step at once, whatever attempts remain; the line is still logged
    // first.
    if (link_.linkState() == RSN485::LinkState::Broken || attemptsLeft_ == 0) {
        return false;
    }
    --attemptsLeft_;
    return true;
}

bool AttemptLog::failed(const QString& reason, int pauseMs) {
    const bool again = failed(reason);
    if (again && pauseMs > 0) {
        link_.pause(pauseMs);
    }
    return again;
}

AttemptLog::Sent AttemptLog::send(const QByteArray& body, const Pauses& pauses,
                                  const RSN485::Expect& expect) {
    constexpr int kPauseMs = 500;
    const bool serial = link_.settings.serial();
    switch (link_.exchange(body, expect)) {
        case RSN485::Outcome::Ok:
            return Sent::Answered;
        case RSN485::Outcome::CrcFailed:
            return failed(RequestFailure::crcStatus(), pauses.wrongCrc ? kPauseMs : 0)
                       ? Sent::Again
                       : Sent::Ended;
        case RSN485::Outcome::PortFailed:
        case RSN485::Outcome::ConnectFailed:
        case RSN485::Outcome::ExchangeFailed: {
            const bool pause = serial ? pauses.serialFailure : pauses.tcpFailure;
            return failed(link_.errorText(), pause ? kPauseMs : 0) ? Sent::Again : Sent::Ended;
        }
    }
    return Sent::Ended;
}

}  // namespace k417
