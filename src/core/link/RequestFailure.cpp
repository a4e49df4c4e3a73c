/*
 * Turns an outcome of the link's request procedure into what a device function shows: a status
 * text for the progress and, for port, connect and exchange failures, the link's own caption and
 * text for a box.
 */
#include "link/RequestFailure.h"

#include "shell/Progress.h"

namespace k417 {

RequestFailure RequestFailure::of(RSN485::Outcome outcome, const RSN485& link,
                                  const QString& portStatus) {
    RequestFailure f;
    switch (outcome) {
        case RSN485::Outcome::Ok:
            // Ok leaves every field empty and box false.
            return f;
        case RSN485::Outcome::PortFailed:
            f.status = portStatus;
            f.box = true;
            break;
        case RSN485::Outcome::ConnectFailed:
            f.status = connectStatus();
            f.box = true;
            break;
        case RSN485::Outcome::ExchangeFailed:
            f.status = exchangeStatus();
            f.box = true;
            break;
        case RSN485::Outcome::CrcFailed:
            f.status = crcStatus();
            // A wrong check byte returns before the link's caption and text are copied, so it has
            // no box.
            return f;
    }
    f.caption = link.errorCaption();
    f.text = link.errorText();
    return f;
}

void RequestFailure::report(Progress& progress) const {
    progress.setStatus(status, Progress::Tone::Failed);
}

bool RequestFailure::openLink(RSN485& link, Progress& progress, RequestFailure& failure,
                              const QString& portStatus) {
    const bool serial = link.settings.serial();
    // A held link is reused untouched; otherwise the settings choose the port or TCP.
    if (link.held() || (serial ? link.OpenPort() : link.ConnectTcp())) {
        return true;
    }
    failure =
        of(serial ? RSN485::Outcome::PortFailed : RSN485::Outcome::ConnectFailed, link, portStatus);
    failure.report(progress);
    return false;
}

}  // namespace k417
