#include "readings/ExchangeFile.h"

#include <QFileInfo>

#include "shell/AsideFile.h"

namespace k417 {

namespace {

QByteArray lines(const QList<QByteArray>& items) {
    QByteArray out;
    for (const QByteArray& i : items) {
        out += i;
        out += "\r\n";
    }
    return out;
}

}  // namespace

bool ExchangeFile::replace(const QString& path, const QByteArray& bytes, QString* why) {
    // No fsync: the file is rewritten every few seconds and means nothing after a crash;
    // the rename alone keeps readers from ever seeing part of it.
    AsideFile file(path);
    if (!file.open() || !file.write(bytes.constData(), bytes.size()) || !file.commit()) {
        if (why) {
            *why = file.errorString();
        }
        return false;
    }
    return true;
}

bool ExchangeFile::writeHeader(const QList<QByteArray>& items) {
    header_ = lines(items);
    return replace(path_, header_, &error_);
}

bool ExchangeFile::writeSnapshot(const QList<QByteArray>& fields) {
    return replace(path_, header_ + lines(fields), &error_);
}

bool ExchangeFile::writeStop() {
    if (!QFileInfo::exists(path_)) {
        return true;
    }
    return replace(path_, "STOP", &error_);
}

}  // namespace k417
