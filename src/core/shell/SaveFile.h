#pragma once

#include <QString>

#include "shell/ReasonFile.h"

namespace k417 {

// A file written aside (see WorkFile) and renamed into place on commit() once it is on the
// disk (fsync): for the users file, the settings and every file a selection, save or report
// makes. It writes unbuffered, so every write() tells, and a write cut short gives the
// system's reason and keeps the file from being committed. A symlinked target is written
// through: the file it names is replaced.
class SaveFile : public ReasonFile {
  public:
    explicit SaveFile(const QString& target);
    ~SaveFile() override;
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    bool open();
    // Puts the file in place; false with errorString() set, and nothing left behind.
    bool commit();
    // Removes what was written; commit() then refuses.
    void cancelWriting();

  protected:
    qint64 writeData(const char* data, qint64 len) override;

  private:
    QString target_;
    QString work_;
    bool failed_ = false;
    bool done_ = false;
};

}  // namespace k417
