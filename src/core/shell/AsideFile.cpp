#include "shell/AsideFile.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "shell/TempFiles.h"

namespace k417 {

namespace {

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

}  // namespace

AsideFile::AsideFile(const QString& target) : target_(target) {}

AsideFile::~AsideFile() {
    if (!done_) {
        cancel();
    }
}

bool AsideFile::open() {
    // mkstemp gives a name of our own in the target's folder (a rename stays on one file
    // system); its mode 0600 becomes what the file would have had.
    QByteArray pattern = QFile::encodeName(QFileInfo(target_).absoluteFilePath()) + ".~XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        error_ = systemReason(errno);
        done_ = true;
        return false;
    }
    // A file put in place of another keeps that file's mode.
    struct stat existing {};
    if (::stat(QFile::encodeName(target_).constData(), &existing) == 0) {
        ::fchmod(fd, existing.st_mode & 07777);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    work_ = QFile::decodeName(pattern);
    TempFiles::add(pattern);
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
    if (std::rename(QFile::encodeName(work_).constData(), QFile::encodeName(path).constData()) !=
        0) {
        error_ = systemReason(errno);
        cancel();
        return false;
    }
    TempFiles::remove(QFile::encodeName(work_));
    done_ = true;
    return true;
}

void AsideFile::cancel() {
    file_.close();
    if (!work_.isEmpty()) {
        const QByteArray name = QFile::encodeName(work_);
        ::unlink(name.constData());
        TempFiles::remove(name);
    }
    done_ = true;
}

}  // namespace k417
