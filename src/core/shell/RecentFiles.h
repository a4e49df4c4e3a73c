#pragma once

#include <QList>
#include <QString>

#include "archive/FileKind.h"

namespace k417 {

// What a user opened last, kept in K417-RP.cfg under the user's section: the folder of each
// kind of file (and of any kind) and the last files opened, newest first.
class RecentFiles {
  public:
    static constexpr int kKept = 8;
    struct Entry {
        FileKind kind;
        QString path;
    };

    explicit RecentFiles(const QString& user);

    // The folder the open dialog for a kind starts in: where the last file of that kind
    // came from, else fallback.
    QString folder(FileKind kind, const QString& fallback) const;
    // The same for a file of any kind.
    QString anyFolder(const QString& fallback) const;
    QList<Entry> entries() const;
    // A file was opened: it goes first in the list, its folder is remembered. False when the
    // settings file could not be written (the open itself stands).
    bool opened(FileKind kind, const QString& path, QString* why = nullptr);
    // A file of the kind was written there (a read from the device, a save): its folder is
    // where the next dialog for the kind starts; the list of files stays as it is.
    bool saved(FileKind kind, const QString& path, QString* why = nullptr);

  private:
    void rememberFolder(class IniFile& cfg, FileKind kind, const QString& absolute) const;
    QString user_;
};

}  // namespace k417
