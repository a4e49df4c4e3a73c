#include "selection/CLSplik_dolacz.h"

#include <QFile>
#include <QFileInfo>

#include "archive/IdentificationLine.h"
#include "archive/LineReader.h"
#include "archive/LineText.h"

namespace k417 {

CLSplik_dolacz::CLSplik_dolacz(const QString& filePath)
    : name(QFileInfo(filePath).fileName()), path(filePath) {}

int CLSplik_dolacz::ReadHeading() {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return 1;
    }
    fileSize = file.size();
    LineReader in(file);
    QByteArray line;
    in.readLine(line);
    if (!line.endsWith('\n')) {
        return 1;
    }
    IdentificationLine id;
    if (!id.parse(line)) {
        return 2;
    }
    deviceName = id.deviceName;
    deviceAddress = id.deviceAddress;
    serialNumber = id.serialNumber;
    formatCode = id.formatCode;
    if (id.at(6) != '1') {
        return 3;
    }
    const int headingLines = id.twoDigits(5);
    if (headingLines < 0) {
        return 4;
    }
    if (headingLines == 1) {
        return 5;
    }
    if (id.at(13) != '0' || id.at(16) != '2') {
        return 7;
    }
    // To the first empty line at least three lines after line 1, then up to line N.
    int lineNo = 1;
    while (in.readLine(line)) {
        ++lineNo;
        if (lineNo >= 4 && LineText::isEmptyLine(line)) {
            break;
        }
    }
    do {
        if (!in.readLine(line)) {
            break;
        }
        ++lineNo;
    } while (lineNo < headingLines);
    dataStart = in.pos();
    recordLength = in.skipLine();
    if (recordLength == 0) {
        recordLength = 1;
    }
    recordCount = (fileSize - dataStart) / recordLength;
    return 0;
}

}  // namespace k417
