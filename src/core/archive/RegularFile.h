#pragma once

#include <QFile>
#include <QString>

namespace k417 {

// Archive and log files are read only when they are regular files: a named pipe would block
// the open for ever, and a device such as /dev/zero never ends.
class RegularFile {
  public:
    static bool is(const QString& path);
    // Opens file for reading when its path names a regular file.
    static bool open(QFile& file);
};

}  // namespace k417
