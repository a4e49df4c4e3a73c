#include "archive/LogFile.h"

#include <QFile>

#include "archive/CrcText.h"
#include "archive/IdentificationLine.h"
#include "archive/LineReader.h"
#include "archive/LineText.h"

namespace k417 {

int LogFile::ReadHeading() {
    heading.clear();
    title.clear();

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
    heading = line;
    QByteArray crc2Text = line.left(qMax<qsizetype>(0, line.size() - 6));
    QByteArray crc1Text = serialNumber;
    if (id.at(13)) {
        crc1Text += id.at(13);
    }

    if (id.at(6) != '0' + static_cast<int>(kind())) {
        return 3;
    }
    const int headingLines = id.twoDigits(5);
    if (headingLines < 0) {
        return 4;
    }
    if (headingLines == 1) {
        return 5;
    }
    if (id.at(13) != '0' || id.at(16) != '0') {
        return 7;
    }

    int lineNo = 1;
    while (in.readLine(line)) {
        ++lineNo;
        heading += line;
        crc2Text += line;
        if (lineNo == 2) {
            title = line;
        }
        if (LineText::isEmptyLine(line)) {
            break;
        }
    }
    do {
        if (!in.readLine(line)) {
            break;
        }
        ++lineNo;
        heading += line;
        crc2Text += line;
    } while (lineNo < headingLines);

    const QByteArray word1 = id.slice(10, 4);
    if (CrcText::of(crc1Text) != word1) {
        return 8;
    }
    crc1 = word1;
    if (CrcText::of(crc2Text) != id.slice(3, 4)) {
        return 9;
    }
    dataStart = in.pos();
    setIdentified();
    return 0;
}

}  // namespace k417
