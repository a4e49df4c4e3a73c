/*
 * Checks the path with stat before opening, so only a regular file is opened for reading.
 */
#include "archive/RegularFile.h"

#include <sys/stat.h>

namespace k417 {

bool RegularFile::is(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool RegularFile::open(QFile& file) {
    return is(file.fileName()) && file.open(QIODevice::ReadOnly);
}

}  // namespace k417
