#include "link/DeviceReadFile.h"

#include "link/ReadOutcome.h"

namespace k417 {

bool DeviceReadFile::open() {
    return file_.open();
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
            if (!file_.commit()) {
                outcome.status = Status::WriteFailed;
                outcome.error = file_.errorString();
            }
            return;
        case Status::Stopped:
        case Status::Failed:
            if (file_.size() > 0) {
                const QString part = partPath(target_);
                if (file_.keepAs(part)) {
                    outcome.partFile = part;
                } else {
                    outcome.status = Status::WriteFailed;
                    outcome.error = file_.errorString();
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
