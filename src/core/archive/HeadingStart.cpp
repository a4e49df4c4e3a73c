#include "archive/HeadingStart.h"

#include "archive/LineReader.h"

namespace k417 {

int HeadingStart::read(LineReader& in, char kindDigit) {
    in.readLine(line1);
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
    headingLines = id.twoDigits(5);
    if (headingLines < 0) {
        return 4;
    }
    if (headingLines == 1) {
        return 5;
    }
    return 0;
}

}  // namespace k417
