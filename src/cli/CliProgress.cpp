#include "CliProgress.h"

#include <csignal>

#include <unistd.h>

#include <cstdio>

namespace k417 {

CliProgress::CliProgress() : terminal_(::isatty(STDERR_FILENO) == 1) {}

CliProgress::~CliProgress() {
    if (drawn_) {
        std::fputs("\r\033[K", stderr);
    }
}

void CliProgress::setValue(qint64 value) {
    value_ = value;
    // At most ten lines a second, and the end always shows.
    if (terminal_ && (value == maximum_ || !lastDraw_.isValid() || lastDraw_.elapsed() >= 100)) {
        draw();
    }
}

void CliProgress::setStatus(const QString& text, Tone tone) {
    status_ = text;
    if (terminal_ && tone == Tone::Working) {
        draw();
    }
}

void CliProgress::draw() {
    const int percent = maximum_ > 0 ? static_cast<int>(value_ * 100 / maximum_) : 0;
    std::fprintf(stderr, "\r\033[K%s %d%%", qPrintable(status_), percent);
    std::fflush(stderr);
    drawn_ = true;
    lastDraw_.restart();
}

namespace {

volatile std::sig_atomic_t interrupted = 0;

void onInterrupt(int) {
    interrupted = 1;
}

}  // namespace

void CliProgress::stopOnInterrupt() {
    // Ctrl-C, the stop a service manager sends, and a terminal that goes away.
    std::signal(SIGINT, onInterrupt);
    std::signal(SIGTERM, onInterrupt);
    std::signal(SIGHUP, onInterrupt);
}

bool CliProgress::stopRequested() const {
    return interrupted != 0;
}

}  // namespace k417
