#pragma once

#include <QByteArray>

#include "archive/IdentificationLine.h"

namespace k417 {

class LineReader;

// The first steps of every heading reader: line 1, its fields and format code, the kind
// digit and the number of heading lines; and the start of both code-word texts.
struct HeadingStart {
    IdentificationLine id;
    QByteArray line1;
    QByteArray crc1Text;  // the serial number and the character at L-13
    QByteArray crc2Text;  // line 1 without its last six characters
    int headingLines = 0;

    // 0, or the result code of the first failing step: 1 no line end, 2 no ";", 3 another
    // kind digit, 4 the line count not a number, 5 a line count of 1.
    int read(LineReader& in, char kindDigit);
};

}  // namespace k417
