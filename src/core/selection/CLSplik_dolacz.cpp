#include "selection/CLSplik_dolacz.h"

#include <QFile>
#include <QFileInfo>

#include "archive/CLSplik.h"
#include "archive/HeadingStart.h"
#include "archive/LineReader.h"
#include "archive/LineText.h"
#include "archive/RegularFile.h"

namespace k417 {

CLSplik_dolacz::CLSplik_dolacz(const QString& filePath)
    : name(QFileInfo(filePath).fileName()), path(filePath) {}

int CLSplik_dolacz::ReadHeading() {
    QFile file(path);
    if (!RegularFile::open(file)) {
        return 1;
    }
    fileSize = file.size();
    LineReader in(file);
    HeadingStart start;
    const int early = start.read(in, '1');
    // These are copied before the early return, so a failed heading still leaves the device fields
    // filled.
    deviceName = start.id.deviceName;
    deviceAddress = start.id.deviceAddress;
    serialNumber = start.id.serialNumber;
    formatCode = start.id.formatCode;
    if (early != 0) {
        return early;
    }
    const IdentificationLine& id = start.id;
    const int headingLines = start.headingLines;
    QByteArray line;
    // Two fixed positions of the identification must hold '0' and '2'; any other pair gives code
    // 7.
    if (id.at(13) != '0' || id.at(16) != '2') {
        return 7;
    }
    // To the first empty line at least three lines after line 1, then up to line N.
    int lineNo = 1;
    while (in.readLine(line, HeadingStart::kMaxLineOne)) {
        ++lineNo;
        if (in.overLong() || start.pastCount(lineNo)) {
            return 4;  // no heading ends here: the lines after it are not read
        }
        if (lineNo >= 4 && LineText::isEmptyLine(line)) {
            break;
        }
    }
    // Reads on until lineNo reaches headingLines. A file that ends sooner only stops reading here
    // and is not an error.
    do {
        if (!in.readLine(line, HeadingStart::kMaxLineOne)) {
            break;
        }
        if (in.overLong()) {
            return 4;
        }
        ++lineNo;
    } while (lineNo < headingLines);
    const ArchiveFile::Layout records = CLSplik::measureRecords(in, fileSize, dataStart);
    recordLength = records.recordLength;
    recordCount = records.recordCount;
    return 0;
}

}  // namespace k417
