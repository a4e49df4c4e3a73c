#pragma once

#include <unistd.h>
#include <QString>
#include <cerrno>
#include <cstring>

namespace k417 {

// Qt reports a write that stopped part way (a file-size limit, a disk that fills) as a short
// count with no reason. The rest is written here straight to the descriptor, so the system's
// reason ("File too large", "No space left on device") is what the user is told.
struct FullWrite {
    // Writes data[done..len) to fd; the bytes written in all, with reason set when short.
    static qint64 rest(int fd, const char* data, qint64 len, qint64 done, QString& reason) {
        while (done < len) {
            const ssize_t n = ::write(fd, data + done, size_t(len - done));
            if (n > 0) {
                done += n;
                continue;
            }
            if (n < 0 && errno == EINTR) {
                continue;
            }
            reason = n < 0 ? QString::fromLocal8Bit(std::strerror(errno))
                           : QStringLiteral("Nothing more could be written.");
            break;
        }
        return done;
    }
};

}  // namespace k417
