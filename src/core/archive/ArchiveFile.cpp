#include "archive/ArchiveFile.h"

#include <QFileInfo>

#include "archive/HeadingStart.h"

namespace k417 {

ArchiveFile::ArchiveFile(const QString& filePath, const CodeAlphabet& letters)
    : name(QFileInfo(filePath).fileName()), path(filePath), letters(letters) {}

QByteArray ArchiveFile::identificationText() const {
    return identified ? identification : QByteArray("no data");
}

void ArchiveFile::resetCheckResults() {
    encryptionChecked = false;
    continuityChecked = false;
    correctCount = 0;
    invalidCount = 0;
    gapCount = 0;
}

void ArchiveFile::setIdentified() {
    identified = true;
    identification = deviceName + ", address: " + deviceAddress + ", Serial No.: " + serialNumber;
}

}  // namespace k417

namespace k417 {

int ArchiveFile::readLineOne(LineReader& in, char kindDigit, HeadingStart& start) {
    const int code = start.read(in, kindDigit);
    // Codes 1 and 2 return before any device field is copied, so those fields keep their old
    // values; any other code still copies them.
    if (code == 1 || code == 2) {
        return code;
    }
    deviceName = start.id.deviceName;
    deviceAddress = start.id.deviceAddress;
    serialNumber = start.id.serialNumber;
    formatCode = start.id.formatCode;
    heading = start.line1;
    return code;
}

}  // namespace k417
