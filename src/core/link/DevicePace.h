#pragma once

namespace k417 {

// How long the program leaves a busy device before asking again: after a busy answer to a
// reading, and between the polls that wait for a start or stop to be confirmed. A second
// each, as the device expects; a test of the waits shortens them on the link it uses.
struct DevicePace {
    int busyWaitMs = 1000;
    int confirmationIntervalMs = 1000;
};

}  // namespace k417
