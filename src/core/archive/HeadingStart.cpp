#include "archive/HeadingStart.h"

#include "archive/LineReader.h"
#include "archive/LineText.h"

namespace k417 {

int HeadingStart::read(LineReader& in, char kindDigit) {
    in.readLine(line1, kMaxLineOne);
    if (in.overLong()) {
        return 2;
    }
    // An empty file leaves line1 empty and fails here, so it gives 1 rather than a field error.
    if (!line1.endsWith('\n')) {
        return 1;
    }
    if (!id.parse(line1)) {
        return 2;
    }
    crc2Text = line1.left(qMax<qsizetype>(0, line1.size() - 6));
    crc1Text = id.serialNumber;
    if (id.at(13)) {
        crc1Text += id.at(13);
    }
    if (id.at(6) != kindDigit) {
        return 3;
    }
    // N comes from the two digits at positions L-5 and L-4, so it ranges from 0 to 99.
    headingLines = id.twoDigits(5);
    if (headingLines < 0) {
        return 4;
    }
    // A count of 1 is reported as code 5, whose message asks for the archive session to be closed.
    if (headingLines == 1) {
        return 5;
    }
    return 0;
}

bool HeadingStart::readFirstPart(LineReader& in, int& lineNo, QByteArray& heading,
                                 QByteArray& title) {
    QByteArray line;
    lineNo = 1;
    while (in.readLine(line, kMaxLineOne)) {
        ++lineNo;
        if (in.overLong() || pastCount(lineNo)) {
            return false;
        }
        heading += line;
        crc2Text += line;
        if (lineNo == 2) {
            title = line;
        }
        // The empty line is appended before the loop stops, so it belongs to both the heading and
        // the CRC2 text.
        if (LineText::isEmptyLine(line)) {
            break;
        }
    }
    return true;
}

bool HeadingStart::readClosingLines(LineReader& in, int& lineNo, QByteArray& heading) {
    QByteArray line;
    // The do-while reads at least one line even when lineNo already equals N.
    do {
        if (!in.readLine(line, kMaxLineOne)) {
            break;
        }
        if (in.overLong()) {
            return false;
        }
        ++lineNo;
        heading += line;
        crc2Text += line;
    } while (lineNo < headingLines);
    return true;
}

int HeadingStart::checkCodeWords(const CodeAlphabet& letters, QByteArray& crc1) const {
    const QByteArray word1 = id.slice(10, 4);
    if (letters.of(crc1Text) != word1) {
        return 8;
    }
    crc1 = word1;
    // CRC2 is checked only after CRC1 passes, so a heading with both words wrong reports 8.
    return letters.of(crc2Text) == id.slice(3, 4) ? 0 : 9;
}

}  // namespace k417
