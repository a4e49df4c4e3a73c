#include "TerminalInput.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>

namespace k417 {

namespace {

int ttyFd = -1;
termios saved{};
volatile std::sig_atomic_t echoOff = 0;

// Ctrl-C while echo is off must not leave the terminal without echo.
void restoreAndExit(int sig) {
    if (echoOff) {
        ::tcsetattr(ttyFd, TCSAFLUSH, &saved);
    }
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

}  // namespace

bool TerminalInput::available() {
    const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

std::optional<QByteArray> TerminalInput::readLine(const QString& prompt, bool echo) {
    ttyFd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (ttyFd < 0) {
        return std::nullopt;
    }
    auto oldInt = std::signal(SIGINT, restoreAndExit);
    auto oldTerm = std::signal(SIGTERM, restoreAndExit);
    // Echo goes off (dropping what was typed ahead) before the prompt shows, so nothing
    // typed in answer to the prompt is thrown away.
    if (!echo && ::tcgetattr(ttyFd, &saved) == 0) {
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        quiet.c_lflag |= ECHONL;
        echoOff = 1;
        ::tcsetattr(ttyFd, TCSAFLUSH, &quiet);
    }
    const QByteArray p = prompt.toLocal8Bit();
    (void)!::write(ttyFd, p.constData(), size_t(p.size()));
    QByteArray line;
    line.reserve(257);  // never moved as it grows: a password leaves no copy behind
    bool ended = false;
    for (char c; !ended;) {
        const ssize_t n = ::read(ttyFd, &c, 1);
        if (n <= 0) {
            break;
        }
        if (c == '\n' || c == '\r') {
            ended = true;
        } else if (line.size() < 256) {
            line += c;
        }
    }
    if (echoOff) {
        ::tcsetattr(ttyFd, TCSANOW, &saved);
        echoOff = 0;
    }
    std::signal(SIGINT, oldInt);
    std::signal(SIGTERM, oldTerm);
    ::close(ttyFd);
    ttyFd = -1;
    if (!ended && line.isEmpty()) {
        return std::nullopt;
    }
    return line;
}

}  // namespace k417
