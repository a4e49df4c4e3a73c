/*
 * Writes a file through a work file that WorkFile creates beside the target, then puts it in place
 * or discards it. The order is open(), any number of writes, then commit(), keepAs() or cancel().
 * done_ marks a work file already settled, so a second commit fails and the destructor cancels
 * only a file left unsettled.
 */
#include "shell/AsideFile.h"

#include <unistd.h>

#include "shell/WorkFile.h"

namespace k417 {

AsideFile::AsideFile(const QString& target) : target_(target) {}

AsideFile::~AsideFile() {
    if (!done_) {
        cancel();
    }
}

bool AsideFile::open() {
    const int fd = WorkFile::create(target_, work_, error_);
    if (fd < 0) {
        done_ = true;
        return false;
    }
    // With AutoCloseHandle, file_ owns the descriptor once this open succeeds; when it fails file_
    // never took it, so it is closed here before the work file is discarded.
    if (!file_.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered,
                    QFileDevice::AutoCloseHandle)) {
        error_ = file_.errorString();
        ::close(fd);
        cancel();
        return false;
    }
    done_ = false;
    return true;
}

bool AsideFile::write(const char* data, qint64 size) {
    if (file_.write(data, size) != size) {
        error_ = file_.errorString();
        return false;
    }
    return true;
}

bool AsideFile::closeChecked() {
    if (!file_.isOpen()) {
        if (work_.isEmpty()) {
            error_ = QStringLiteral("The file was not written.");
            return false;
        }
        return true;
    }
    file_.close();
    if (file_.error() != QFileDevice::NoError) {
        error_ = file_.errorString();
        return false;
    }
    return true;
}

bool AsideFile::commit() {
    return keepAs(target_);
}

bool AsideFile::keepAs(const QString& path) {
    if (done_ || !closeChecked()) {
        cancel();
        return false;
    }
    done_ = true;
    return WorkFile::putInPlace(work_, path, error_);
}

void AsideFile::cancel() {
    file_.close();
    WorkFile::discard(work_);
    done_ = true;
}

}  // namespace k417
