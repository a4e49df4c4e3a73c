/*
 * Records a file's size and modification time in milliseconds, and tells later whether both are
 * still the same.
 */
#include "archive/FileStamp.h"

#include <QDateTime>
#include <QFileInfo>

namespace k417 {

FileStamp FileStamp::of(const QString& path) {
    const QFileInfo info(path);
    FileStamp s;
    if (info.exists()) {
        s.size = info.size();
        s.modified = info.lastModified().toMSecsSinceEpoch();
    }
    return s;
}

bool FileStamp::matches(const QString& path) const {
    const FileStamp now = of(path);
    // A stamp with a negative size never matches.
    return size >= 0 && now.size == size && now.modified == modified;
}

}  // namespace k417
