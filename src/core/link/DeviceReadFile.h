#pragma once

#include <QString>

#include "shell/AsideFile.h"

namespace k417 {

struct ReadOutcome;

// The file a device read writes. The read goes beside the target under a name of its own
// and is put in place only when it ends well, so an existing file is never cut or replaced
// by part of a read. A read that fails or is stopped keeps what it got in the target's
// ".part" file (the latest such read); a write that fails (a full disk, a file-size limit)
// keeps nothing.
class DeviceReadFile {
  public:
    // InPlace: as above. Held: a read that ends well stays in the work file for the caller to
    // take further (workPath(), then cancel()); one that does not is removed, with no part.
    enum class Ending { InPlace, Held };
    explicit DeviceReadFile(const QString& target, Ending ending = Ending::InPlace)
        : target_(target), ending_(ending), file_(target) {}

    static QString partPath(const QString& target) { return target + QStringLiteral(".part"); }
    // The message that tells where a read that did not end well left what it got.
    static QString keptMessage(const QString& part) {
        return QStringLiteral("What was read is kept in file:\n") + part;
    }
    // How the read ended, then: where what it got is kept, or why it could not be kept.
    static QString partMessage(const ReadOutcome& outcome, const QString& target);

    // False with errorString() set when no file can be written beside the target.
    bool open();
    QString errorString() const { return file_.errorString(); }
    QFile& device() { return file_.device(); }
    // Ends the file as the outcome says: in place when the read completed, kept as the part
    // file when it failed or was stopped after writing something, removed otherwise. A close
    // or rename that fails turns the outcome into a failed write; outcome.partFile tells
    // where a part went.
    void finish(ReadOutcome& outcome);
    // Held: the work file's name, and its removal.
    QString workPath() const { return file_.workPath(); }
    void cancel() { file_.cancel(); }

  private:
    void removeOldPart();

    QString target_;
    Ending ending_;
    AsideFile file_;
};

}  // namespace k417
