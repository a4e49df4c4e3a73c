#pragma once

#include <QString>

namespace k417 {

// What a file was when it was read (its size and modification time), so a later use can tell
// whether it still is that file before it reads it again.
struct FileStamp {
    qint64 size = -1;  // -1: no file
    qint64 modified = 0;

    static FileStamp of(const QString& path);
    // The file at path is as it was when the stamp was taken.
    bool matches(const QString& path) const;
};

}  // namespace k417
