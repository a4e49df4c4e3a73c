#include "shell/AsideFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace k417 {

AsideFile::AsideFile(const QString& target)
    : target_(target), file_(target + QStringLiteral(".~tmp")) {}

AsideFile::~AsideFile() {
    if (!done_) {
        cancel();
    }
}

bool AsideFile::open() {
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        error_ = file_.errorString();
        return false;
    }
    return true;
}

bool AsideFile::write(const char* data, qint64 size) {
    if (file_.write(data, size) != size) {
        error_ = file_.errorString();
        return false;
    }
    return true;
}

bool AsideFile::commit() {
    file_.close();
    if (file_.error() != QFileDevice::NoError) {
        error_ = file_.errorString();
        cancel();
        return false;
    }
    if (std::rename(QFile::encodeName(file_.fileName()).constData(),
                    QFile::encodeName(target_).constData()) != 0) {
        error_ = QString::fromLocal8Bit(std::strerror(errno));
        cancel();
        return false;
    }
    done_ = true;
    return true;
}

void AsideFile::cancel() {
    file_.close();
    QFile::remove(file_.fileName());
    done_ = true;
}

}  // namespace k417
