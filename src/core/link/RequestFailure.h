#pragma once

#include <QString>

#include "link/RSN485.h"

namespace k417 {

class Progress;

// What every device function shows when a request of the request procedure fails: the red
// status text of the failing step and, for a failure of the link itself, a warning box
// with the link's caption and text (a wrong check byte has no box).
struct RequestFailure {
    QString status;
    bool box = false;
    QString caption;
    QString text;

    // portStatus: the function's own status text for a serial port that cannot be opened.
    static RequestFailure of(RSN485::Outcome outcome, const RSN485& link,
                             const QString& portStatus);

    static QString connectStatus() {
        return QStringLiteral("Connection with IP address has failure.");
    }
    static QString exchangeStatus() {
        return QStringLiteral("No data or received data are corrupted.");
    }
    static QString crcStatus() { return QStringLiteral("Invalid CRC at received data."); }

    // Puts the status on the progress in red; the caller shows the box (through Prompts).
    void report(Progress& progress) const;

    // Opens the serial port or connects, before a read creates its file; a link already
    // held (an information request went first) is left as it is. False with failure set (and
    // its status shown) when that fails.
    static bool openLink(RSN485& link, Progress& progress, RequestFailure& failure,
                         const QString& portStatus);
};

}  // namespace k417
