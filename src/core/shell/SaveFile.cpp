/*
 * Writes a file aside and puts it in place only once all its bytes are on the disk. open() gets a
 * work file descriptor from WorkFile and wraps it unbuffered, writeData() marks any short write,
 * and commit() syncs, closes and renames. A failure before the rename goes through
 * cancelWriting(), which removes the work file. done_ ends the object's use: commit() refuses and
 * the destructor does nothing more. failed_ only blocks commit().
 */
#include "shell/SaveFile.h"

#include <unistd.h>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

#include "shell/WorkFile.h"

namespace k417 {

namespace {

// A symlink resolves to the file it names, so the rename replaces that file and keeps the link. A
// dangling link gives an empty canonical path, and then the link's own name is used.
QString resolved(const QString& target) {
    const QFileInfo info(target);
    const QString canonical = info.isSymLink() ? info.canonicalFilePath() : QString();
    return canonical.isEmpty() ? target : canonical;
}

}  // namespace

SaveFile::SaveFile(const QString& target) : target_(resolved(target)) {}

SaveFile::~SaveFile() {
    if (!done_) {
        cancelWriting();
    }
}

bool SaveFile::open() {
    QString error;
    const int fd = WorkFile::create(target_, work_, error);
    if (fd < 0) {
        setErrorString(error);
        // With done_ set, commit() refuses and the destructor has no work file to remove.
        done_ = true;
        return false;
    }
    if (!QFile::open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered,
                     QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        cancelWriting();
        return false;
    }
    done_ = false;
    failed_ = false;
    return true;
}

qint64 SaveFile::writeData(const char* data, qint64 len) {
    const qint64 done = ReasonFile::writeData(data, len);
    if (done != len) {
        failed_ = true;  // a file with a hole is never committed
    }
    return done;
}

bool SaveFile::commit() {
    // The reason is taken first because the close() inside cancelWriting() may replace
    // errorString().
    if (done_ || !isOpen() || failed_) {
        const QString reason = errorString();
        cancelWriting();
        setErrorString(reason);
        return false;
    }
    // The data is synced before the rename, so the target is never replaced by bytes still held
    // only in cache.
    if (::fsync(handle()) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        cancelWriting();
        setErrorString(reason);
        return false;
    }
    close();
    if (error() != QFileDevice::NoError) {
        const QString reason = errorString();
        cancelWriting();
        setErrorString(reason);
        return false;
    }
    // done_ is set before the rename: on failure putInPlace() removes the work file itself, so
    // cancelWriting() and the destructor have nothing left to do.
    done_ = true;
    QString error;
    if (!WorkFile::putInPlace(work_, target_, error)) {
        setErrorString(error);
        return false;
    }
    return true;
}

void SaveFile::cancelWriting() {
    if (isOpen()) {
        close();
    }
    WorkFile::discard(work_);
    work_.clear();
    failed_ = true;
    done_ = true;
}

}  // namespace k417
