/*
 * Reads and validates a log's heading through HeadingStart, records where the entries begin, and
 * marks the file identified only when every check passes.
 */
#include "archive/LogFile.h"

#include <QFile>

#include "archive/HeadingStart.h"
#include "archive/LineReader.h"
#include "archive/RegularFile.h"

namespace k417 {

int LogFile::ReadHeading() {
    heading.clear();
    title.clear();

    QFile file(path);
    if (!RegularFile::open(file)) {
        return 1;
    }
    fileSize = file.size();
    LineReader in(file);

    HeadingStart start;
    if (const int code =
            readLineOne(in, static_cast<char>('0' + static_cast<int>(kind())), start)) {
        return code;
    }
    // A log heading needs '0' at positions L-13 and L-16; anything else gives code 7, information
    // this program does not support.
    if (start.id.at(13) != '0' || start.id.at(16) != '0') {
        return 7;
    }
    int lineNo = 1;
    if (!start.readFirstPart(in, lineNo, heading, title) ||
        !start.readClosingLines(in, lineNo, heading)) {
        return 4;
    }

    if (const int code = start.checkCodeWords(letters, crc1)) {
        return code;
    }
    // The offset just past line N, where the entries begin.
    dataStart = in.pos();
    setIdentified();
    return 0;
}

}  // namespace k417
