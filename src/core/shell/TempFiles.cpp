/*
 * Keeps a fixed table of 64 paths so that a fatal-signal handler can remove work files without
 * allocating. add() claims a Free slot by compare-exchange, copies the path, then publishes the
 * slot as Ready. remove() returns a matching Ready slot to Free. removeAllNow() reads only Ready
 * slots, so a slot still being filled is never used. When every slot is taken, or the path is too
 * long, the path goes unregistered and is not removed on a signal.
 */
#include "shell/TempFiles.h"

#include <unistd.h>
#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>

namespace k417 {

namespace {

constexpr int kSlots = 64;
// Taken marks a slot whose path is being copied; readers skip it until it becomes Ready.
enum State : int { Free = 0, Taken = 1, Ready = 2 };

struct Slot {
    std::atomic<int> state{Free};
    char path[PATH_MAX];
};

Slot registry[kSlots];

// After the cleanup, the default action is restored and the signal raised again, so the process
// ends as if no handler had been installed.
void onFatalSignal(int signal) {
    TempFiles::removeAllNow();
    std::signal(signal, SIG_DFL);
    ::raise(signal);
}

}  // namespace

void TempFiles::add(const QByteArray& path) {
    // The path and its terminating zero must fit in path[PATH_MAX].
    if (path.size() >= PATH_MAX) {
        return;
    }
    for (Slot& s : registry) {
        int expected = Free;
        if (s.state.compare_exchange_strong(expected, Taken)) {
            // The +1 copies the terminating zero that QByteArray keeps after its data.
            std::memcpy(s.path, path.constData(), size_t(path.size()) + 1);
            s.state.store(Ready);
            return;
        }
    }
}

void TempFiles::remove(const QByteArray& path) {
    for (Slot& s : registry) {
        int expected = Ready;
        if (s.state.load() == Ready && std::strcmp(s.path, path.constData()) == 0 &&
            s.state.compare_exchange_strong(expected, Free)) {
            return;
        }
    }
}

void TempFiles::removeAllNow() {
    // Files first, then the folders that held them (each call fails harmlessly on the other).
    for (Slot& s : registry) {
        if (s.state.load() == Ready) {
            ::unlink(s.path);
        }
    }
    for (Slot& s : registry) {
        if (s.state.load() == Ready) {
            ::rmdir(s.path);
        }
    }
}

void TempFiles::installSignalHandlers() {
    // With SIGXFSZ ignored, a write past the size limit returns short instead of killing the
    // process, and SaveFile treats that short write as a failure.
    std::signal(SIGXFSZ, SIG_IGN);
    for (const int s : {SIGTERM, SIGHUP, SIGINT}) {
        struct sigaction old {};
        ::sigaction(s, nullptr, &old);
        // Only signals still at their default action are taken over, so an ignored signal or one
        // with another handler keeps its setting.
        if (old.sa_handler == SIG_DFL) {
            struct sigaction act {};
            act.sa_handler = onFatalSignal;
            sigemptyset(&act.sa_mask);
            ::sigaction(s, &act, nullptr);
        }
    }
}

}  // namespace k417
