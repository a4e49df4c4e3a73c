#include "archive/RecordList.h"

#include <QSaveFile>

#include "archive/SameFile.h"

namespace k417 {

RecordList::SaveResult RecordList::save(const QByteArray& heading, const QString& target,
                                        const QString& source, QString* error) const {
    if (target == source || SameFile::check(target, source)) {
        return SaveResult::Refused;
    }
    // Written aside and renamed over the target, so a failed write leaves the old file.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(heading) != heading.size() ||
        out.write(data_) != data_.size() || !out.commit()) {
        if (error) {
            *error = out.errorString();
        }
        return SaveResult::Failed;
    }
    return SaveResult::Saved;
}

}  // namespace k417
