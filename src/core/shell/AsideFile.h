#pragma once

#include <QString>

#include "shell/ReasonFile.h"

namespace k417 {

// A file written beside its target under a name no other run can share, and renamed over
// the target only when it is whole: readers see the old file or the new one, never part of
// it, and two runs writing the same target never write into each other's file. Every write
// and the close report their failure. Unlike SaveFile it does not wait for the disk (no
// fsync): for large exports other programs take up at once, where the wait would cost as
// much as the writing.
class AsideFile {
  public:
    explicit AsideFile(const QString& target);
    ~AsideFile();
    AsideFile(const AsideFile&) = delete;
    AsideFile& operator=(const AsideFile&) = delete;

    bool open();
    bool write(const char* data, qint64 size);
    // The open file, for writers that take a device (unbuffered: every write tells).
    QFile& device() { return file_; }
    // Bytes written so far.
    qint64 size() const { return file_.size(); }
    // Puts the file in place; false with errorString() set, and nothing left behind.
    bool commit();
    // Puts what was written in place as path instead (a read that did not end well keeps
    // what it got there); false with errorString() set.
    bool keepAs(const QString& path);
    // Removes what was written.
    void cancel();
    QString errorString() const { return error_; }
    // The work file's name while it is open.
    QString workPath() const { return work_; }

  private:
    bool closeChecked();

    QString target_;
    QString work_;
    ReasonFile file_;
    QString error_;
    bool done_ = false;
};

}  // namespace k417
