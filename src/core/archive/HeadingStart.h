#pragma once

#include <QByteArray>

#include "archive/CodeAlphabet.h"
#include "archive/IdentificationLine.h"

namespace k417 {

class LineReader;

// The first steps of every heading reader: line 1, its fields and format code, the kind
// digit and the number of heading lines; and the start of both code-word texts.
struct HeadingStart {
    // No real heading line comes near this; a longer line 1 is not read further (code 2),
    // a longer later line fails the heading's line count (code 4).
    static constexpr qint64 kMaxLineOne = 4096;

    IdentificationLine id;
    QByteArray line1;
    QByteArray crc1Text;  // the serial number and the character at L-13
    QByteArray crc2Text;  // line 1 without its last six characters
    int headingLines = 0;

    // 0, or the result code of the first failing step: 1 no line end, 2 no ";", 3 another
    // kind digit, 4 the line count not a number, 5 a line count of 1.
    int read(LineReader& in, char kindDigit);
    // Line 2 (the title) and the lines after it up to the first empty line, into the heading
    // and the CRC2 text; lineNo counts them. False when no empty line comes by line N or a
    // line is longer than any heading line (the heading is not what its count says: code 4).
    bool readFirstPart(LineReader& in, int& lineNo, QByteArray& heading, QByteArray& title);
    // The lines after the first empty line up to line N (at least one; the end of the file
    // stops it), into the heading and the CRC2 text. False on an over-long line.
    bool readClosingLines(LineReader& in, int& lineNo, QByteArray& heading);
    // A heading line read as line lineNo goes past the heading's own count.
    bool pastCount(int lineNo) const { return lineNo > headingLines; }
    // 0 when both code words hold in letters (crc1 receives the CRC1 word), else 8 or 9.
    int checkCodeWords(const CodeAlphabet& letters, QByteArray& crc1) const;
};

}  // namespace k417
