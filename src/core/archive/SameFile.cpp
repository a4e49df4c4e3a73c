/*
 * Compares two paths by the device and inode numbers that stat reports, so both paths must exist;
 * any stat failure gives false.
 */
#include "archive/SameFile.h"

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>

namespace k417 {

bool SameFile::check(const QString& a, const QString& b) {
    struct stat sa {};
    struct stat sb {};
    const QByteArray pa = QFile::encodeName(a);
    const QByteArray pb = QFile::encodeName(b);
    if (::stat(pa.constData(), &sa) == 0 && ::stat(pb.constData(), &sb) == 0) {
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    }
    return false;
}

}  // namespace k417
