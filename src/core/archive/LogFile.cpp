#include "archive/LogFile.h"

#include <QFile>

#include "archive/CrcText.h"
#include "archive/HeadingStart.h"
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

    HeadingStart start;
    if (const int code =
            readLineOne(in, static_cast<char>('0' + static_cast<int>(kind())), start)) {
        return code;
    }
    const IdentificationLine& id = start.id;
    const int headingLines = start.headingLines;
    QByteArray crc1Text = start.crc1Text;
    QByteArray crc2Text = start.crc2Text;
    QByteArray line;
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
