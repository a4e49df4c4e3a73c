#include "archive/CLSplik.h"

#include <QFile>

#include "archive/HeadingStart.h"
#include "archive/LineReader.h"
#include "archive/LineText.h"
#include "archive/RegularFile.h"
#include "shell/Cp1250.h"

namespace k417 {

CLSplik::OPS_KAN CLSplik::OPS_KAN::fromLine(const QByteArray& line) {
    const QList<QByteArray> f = LineText::splitFields(line, 5);
    return OPS_KAN{f[0], f[1], f[2], f[3], f[4], f[5]};
}

int CLSplik::ReadHeading() {
    channels.clear();
    channelTable.clear();
    heading.clear();
    title.clear();

    QFile file(path);
    if (!RegularFile::open(file)) {
        return 1;
    }
    fileSize = file.size();
    LineReader in(file);

    HeadingStart start;
    if (const int code = readLineOne(in, '1', start)) {
        return code;
    }
    const IdentificationLine& id = start.id;
    QByteArray& crc1Text = start.crc1Text;
    QByteArray& crc2Text = start.crc2Text;
    QByteArray line;
    const int tableLine = id.twoDigits(18);
    if (tableLine < 0) {
        return 6;
    }
    if (id.at(13) != '0' || id.at(16) != '2') {
        return 7;
    }

    int lineNo = 1;
    bool listEnded = false;
    while (!listEnded && in.readLine(line, HeadingStart::kMaxLineOne)) {
        ++lineNo;
        // The heading ends where its own count says: a channel list that runs past it, or a
        // line longer than any heading line, is no heading (and is not read on).
        if (in.overLong() || start.pastCount(lineNo)) {
            return 4;
        }
        heading += line;
        crc2Text += line;
        if (lineNo == 2) {
            title = line;
        }
        if (lineNo >= 6) {
            const int third = LineText::indexOfNth(line, ';', 3);
            if (third >= 0) {
                crc1Text += line.left(third + 1);
            }
        }
        if (lineNo == tableLine) {
            channelTable = line;
        } else if (lineNo > tableLine) {
            if (LineText::isEmptyLine(line)) {
                listEnded = true;
            } else {
                channelTable += line;
                channels.append(OPS_KAN::fromLine(line));
                // Each channel line also adds the last two characters of its body to crc1Text.
                crc1Text += LineText::body(line).right(2);
            }
        }
    }
    // The lines after the channel list, up to line N; at least one is read.
    if (!start.readClosingLines(in, lineNo, heading)) {
        return 4;
    }

    if (const int code = start.checkCodeWords(letters, crc1)) {
        return code;
    }

    const Layout records = measureRecords(in, fileSize, dataStart);
    recordLength = records.recordLength;
    recordCount = records.recordCount;
    setIdentified();
    return 0;
}

ArchiveFile::Layout CLSplik::measureRecords(LineReader& in, qint64 fileSize, qint64& dataStart) {
    dataStart = in.pos();
    Layout layout;
    // skipLine gives the first record's byte length. qMax keeps the division below from being by
    // zero when no record follows. For example, a heading that ends at 500 with 120-byte records
    // in a file of 12 500 bytes gives 100 records.
    layout.recordLength = qMax<qint64>(1, in.skipLine());
    layout.recordCount = (fileSize - dataStart) / layout.recordLength;
    return layout;
}

QStringList CLSplik::valueNames() const {
    QStringList out;
    for (const OPS_KAN& c : channels) {
        out << Cp1250::decode(c.symbol) + QLatin1Char(' ') + LineText::unitPart(c.unit) +
                   Cp1250::decode(c.caption);
    }
    return out;
}

QString CLSplik::valueKey(int i) const {
    // value() gives an empty OPS_KAN for an index out of range, so the key is then empty.
    return Cp1250::decode(channels.value(i).key).trimmed();
}

}  // namespace k417
