#include "shell/WorkFile.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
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

int WorkFile::create(const QString& target, QString& work, QString& error) {
    // Only a regular file is ever replaced: a device, a pipe or a folder at the target's
    // name would be swapped for a plain file by the rename.
    struct stat there {};
    if (::stat(QFile::encodeName(target).constData(), &there) == 0 && !S_ISREG(there.st_mode)) {
        error = notRegularText();
        return -1;
    }
    QByteArray pattern = QFile::encodeName(QFileInfo(target).absoluteFilePath()) + ".~XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        error = systemReason(errno);
        return -1;
    }
    TempFiles::add(pattern);
    // mkstemp's 0600 becomes the mode the file put in place of another had, or the one a
    // new file would get.
    struct stat existing {};
    if (::stat(QFile::encodeName(target).constData(), &existing) == 0) {
        ::fchmod(fd, existing.st_mode & 07777);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    work = QFile::decodeName(pattern);
    return fd;
}

bool WorkFile::putInPlace(const QString& work, const QString& target, QString& error) {
    const QByteArray name = QFile::encodeName(work);
    if (std::rename(name.constData(), QFile::encodeName(target).constData()) != 0) {
        error = systemReason(errno);
        discard(work);
        return false;
    }
    TempFiles::remove(name);
    return true;
}

void WorkFile::discard(const QString& work) {
    if (work.isEmpty()) {
        return;
    }
    const QByteArray name = QFile::encodeName(work);
    ::unlink(name.constData());
    TempFiles::remove(name);
}

}  // namespace k417
