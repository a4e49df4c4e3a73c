/*
 * Picks the serial or the TCP transport the settings name, and supplies the pause and the
 * millisecond clock that both kinds share.
 */
#include "link/Transport.h"

#include <QElapsedTimer>
#include <QThread>

#include "link/EventWait.h"

#include "link/LinkSettings.h"
#include "link/SerialTransport.h"
#include "link/TcpTransport.h"

namespace k417 {

std::unique_ptr<Transport> Transport::forSettings(const LinkSettings& settings) {
    if (settings.serial()) {
        return std::make_unique<SerialTransport>(settings);
    }
    return std::make_unique<TcpTransport>(settings);
}

void Transport::pause(int ms) {
    if (EventWait::available()) {
        EventWait().wait(ms);
    } else {
        // With no event loop to run the thread simply sleeps, and a negative ms becomes no sleep
        // at all.
        QThread::msleep(static_cast<unsigned long>(qMax(0, ms)));
    }
}

qint64 Transport::nowMs() const {
    // One clock, started on first use, serves every transport, so times taken from any of them
    // compare.
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}

}  // namespace k417
