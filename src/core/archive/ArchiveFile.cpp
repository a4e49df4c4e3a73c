#include "archive/ArchiveFile.h"

#include <QFileInfo>

namespace k417 {

ArchiveFile::ArchiveFile(const QString& filePath)
    : name(QFileInfo(filePath).fileName()), path(filePath) {}

QByteArray ArchiveFile::identificationText() const {
    return identification.startsWith('T') ? identification.mid(1) : QByteArray("no data");
}

void ArchiveFile::resetCheckResults() {
    encryptionChecked = "N";
    continuityChecked = "N";
    correctCount = 0;
    invalidCount = 0;
    gapCount = 0;
}

void ArchiveFile::setIdentified() {
    identification =
        "T" + deviceName + ", address: " + deviceAddress + ", Serial No.: " + serialNumber;
}

}  // namespace k417
