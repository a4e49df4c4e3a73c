#include "link/DeviceReadFile.h"

#include "link/ReadOutcome.h"

#include <QFile>
#include <QFileInfo>

namespace k417 {

bool DeviceReadFile::open() {
    return file_.open();
}

QString DeviceReadFile::partMessage(const ReadOutcome& outcome, const QString& target) {
    if (!outcome.partFile.isEmpty()) {
        return keptMessage(outcome.partFile);
    }
    if (!outcome.partError.isEmpty()) {
        return QStringLiteral("What was read could not be kept in file:\n") + partPath(target) +
               QStringLiteral("\n") + outcome.partError;
    }
    return QString();
}

void DeviceReadFile::removeOldPart() {
    // What an earlier read of the same file left is superseded by the whole file; only a
    // regular file of that name goes (a folder or a link there is not ours).
    const QString part = partPath(target_);
    const QFileInfo info(part);
    if (info.isFile() && !info.isSymLink()) {
        QFile::remove(part);
    }
}

void DeviceReadFile::finish(ReadOutcome& outcome) {
    using Status = ReadOutcome::Status;
    if (ending_ == Ending::Held) {
        if (outcome.status != Status::Completed) {
            file_.cancel();
        }
        return;
    }
    switch (outcome.status) {
        case Status::Completed:
        case Status::Incomplete:
            if (!file_.commit()) {
                outcome.status = Status::WriteFailed;
                outcome.error = file_.errorString();
                return;
            }
            removeOldPart();
            return;
        case Status::Stopped:
        case Status::Failed:
            if (file_.size() > 0) {
                const QString part = partPath(target_);
                // A part that cannot be kept does not hide why the read ended.
                if (file_.keepAs(part)) {
                    outcome.partFile = part;
                } else {
                    outcome.partError = file_.errorString();
                }
                return;
            }
            file_.cancel();
            return;
        case Status::WriteFailed:
            file_.cancel();
            return;
    }
}

}  // namespace k417
