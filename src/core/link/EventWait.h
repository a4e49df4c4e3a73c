#pragma once

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace k417 {

// Waits in an event loop until one of the chosen signals fires or the time is up, so the
// window repaints and its Stop button works while the device is awaited.
class EventWait {
  public:
    EventWait() {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, &loop_, &QEventLoop::quit);
    }

    template <typename Sender, typename Signal>
    void quitOn(const Sender* sender, Signal signal) {
        QObject::connect(sender, signal, &loop_, &QEventLoop::quit);
    }

    // An event loop needs the application object; without one the caller waits blocking.
    static bool available() { return QCoreApplication::instance() != nullptr; }

    void wait(int waitMs) {
        timer_.start(waitMs < 0 ? 0 : waitMs);
        loop_.exec();
        timer_.stop();
    }

  private:
    QEventLoop loop_;
    QTimer timer_;
};

}  // namespace k417
