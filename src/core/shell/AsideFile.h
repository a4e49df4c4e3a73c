#pragma once

#include <QFile>
#include <QString>

namespace k417 {

// A file written beside its target and renamed over it only when it is whole: readers see
// the old file or the new one, never part of it. Every write reports its failure. Unlike
// SaveFile it does not wait for the disk (no fsync): for large exports other programs take
// up at once, where the wait would cost as much as the writing.
class AsideFile {
  public:
    explicit AsideFile(const QString& target);
    ~AsideFile();
    AsideFile(const AsideFile&) = delete;
    AsideFile& operator=(const AsideFile&) = delete;

    bool open();
    bool write(const char* data, qint64 size);
    // Puts the file in place; false with errorString() set.
    bool commit();
    // Removes what was written.
    void cancel();
    QString errorString() const { return error_; }

  private:
    QString target_;
    QFile file_;
    QString error_;
    bool done_ = false;
};

}  // namespace k417
