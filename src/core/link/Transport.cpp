#include "link/Transport.h"

#include <QElapsedTimer>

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

qint64 Transport::nowMs() const {
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}

}  // namespace k417
