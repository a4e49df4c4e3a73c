#include "archive/CLSpliksumsred.h"

#include <QFile>
#include <algorithm>
#include <cstring>

#include "archive/HeadingStart.h"
#include "archive/LineReader.h"
#include "archive/LineText.h"
#include "archive/RegularFile.h"
#include "shell/Cp1250.h"

namespace k417 {

namespace {

constexpr char kDeviceWord[] = "K417";
constexpr qint64 kScanBlock = 1 << 20;

// Positions 1 to 17 of a record, position 9 as a blank.
QByteArray recordTime(const QByteArray& line) {
    QByteArray t = line.left(17);
    if (t.size() > 8) {
        t[8] = ' ';
    }
    return t;
}

// The block's lines after its two header lines up to its closing empty line. False when the
// block runs past the heading's own line count or a line is longer than any heading line.
template <typename Add>
bool readBlock(LineReader& in, const HeadingStart& start, int& lineNo, QByteArray& heading,
               QByteArray& crc2Text, Add add) {
    QByteArray line;
    int n = 0;
    while (in.readLine(line, HeadingStart::kMaxLineOne)) {
        ++n;
        if (in.overLong() || start.pastCount(++lineNo)) {
            return false;
        }
        heading += line;
        crc2Text += line;
        if (LineText::isEmptyLine(line)) {
            break;
        }
        if (n >= 3) {
            add(line);
        }
    }
    return true;
}

}  // namespace

CLSpliksumsred::OPS_SMA CLSpliksumsred::OPS_SMA::fromLine(const QByteArray& line) {
    const QList<QByteArray> f = LineText::splitFields(line, 2);
    return OPS_SMA{f[0], f[1], f[2]};
}

CLSpliksumsred::CLSpliksumsred(const QString& filePath, const CodeAlphabet& letters)
    : ArchiveFile(filePath, letters) {
    scanSegments();
}

// A set starts at the beginning of the file or right after a CR LF, with the device word.
// Blocks overlap by the device word's length so a word split across two blocks is found.
void CLSpliksumsred::scanSegments() {
    segmentOffsets.clear();
    segmentLines.clear();
    QFile file(path);
    if (!RegularFile::open(file)) {
        return;
    }
    fileSize = file.size();
    const qint64 word = sizeof(kDeviceWord) - 1;
    QByteArray buf;
    qint64 blockStart = 0;
    qint64 lines = 1;    // number of the line that starts after the next LF, minus one
    char before = '\0';  // the byte just before the block
    while (blockStart < fileSize) {
        buf.resize(std::min(kScanBlock + word, fileSize - blockStart));
        file.seek(blockStart);
        const qint64 got = file.read(buf.data(), buf.size());
        if (got <= 0) {
            break;
        }
        const qint64 own = std::min(kScanBlock, got);  // bytes that belong to this block
        const char* data = buf.constData();
        if (blockStart == 0 && got >= word && std::memcmp(data, kDeviceWord, word) == 0) {
            segmentOffsets.append(0);
            segmentLines.append(1);
        }
        for (const char* p = data; (p = static_cast<const char*>(
                                        std::memchr(p, '\n', static_cast<size_t>(data + own - p))));
             ++p) {
            ++lines;
            const qint64 at = p - data;
            const char cr = at > 0 ? data[at - 1] : before;
            if (cr == '\r' && at + 1 + word <= got && std::memcmp(p + 1, kDeviceWord, word) == 0) {
                segmentOffsets.append(blockStart + at + 1);
                segmentLines.append(lines);
            }
        }
        before = data[own - 1];
        blockStart += own;
    }
}

int CLSpliksumsred::ReadLastSet() {
    if (segmentOffsets.isEmpty()) {
        return 1;
    }
    return ReadHeading(segmentOffsets.last());
}

int CLSpliksumsred::ReadHeading(qint64 offset) {
    currentSegment = offset;
    totalisers.clear();
    averages.clear();
    totaliserTable.clear();
    averagesTable.clear();
    heading.clear();
    title.clear();
    firstTime.clear();
    lastTime.clear();
    recordLength = 0;
    recordCount = 0;
    trailing_ = 0;
    identified = false;
    identification.clear();
    resetCheckResults();
    oldestDate.clear();
    oldestTime.clear();
    newestDate.clear();
    newestTime.clear();

    QFile file(path);
    if (!RegularFile::open(file) || offset < 0) {
        return 1;
    }
    fileSize = file.size();
    LineReader in(file, offset);

    HeadingStart start;
    if (const int code = readLineOne(in, '4', start)) {
        return code;
    }
    const IdentificationLine& id = start.id;
    QByteArray& crc1Text = start.crc1Text;
    QByteArray& crc2Text = start.crc2Text;
    QByteArray line;
    const int totaliserFlag = id.twoDigits(20);
    const int averagesFlag = id.twoDigits(18);
    if (totaliserFlag < 0 || averagesFlag < 0) {
        return 6;
    }
    if (id.at(13) != '0' || id.at(16) != '0') {
        return 7;
    }

    // First part: line 2 (the title) up to the first empty line.
    int lineNo = 1;
    if (!start.readFirstPart(in, lineNo, heading, title)) {
        return 4;
    }
    if (totaliserFlag != 0 &&
        !readBlock(in, start, lineNo, heading, crc2Text, [&](const QByteArray& l) {
            totaliserTable += l;
            crc1Text += LineText::body(l);
            totalisers.append(OPS_SMA::fromLine(l));
        })) {
        return 4;
    }
    if (averagesFlag != 0 &&
        !readBlock(in, start, lineNo, heading, crc2Text, [&](const QByteArray& l) {
            averagesTable += l;
            const OPS_SRD d = OPS_SRD::fromLine(l);
            const QByteArray body = LineText::body(l);
            crc1Text += d.symbol + d.caption + d.unit + body.mid(body.lastIndexOf(';') + 1).left(2);
            averages.append(d);
        })) {
        return 4;
    }
    // Closing: one line, or two when the first is not empty.
    if (in.readLine(line, HeadingStart::kMaxLineOne)) {
        if (in.overLong()) {
            return 4;
        }
        heading += line;
        crc2Text += line;
        if (!LineText::isEmptyLine(line) && in.readLine(line, HeadingStart::kMaxLineOne)) {
            if (in.overLong()) {
                return 4;
            }
            heading += line;
            crc2Text += line;
        }
    }

    if (const int code = start.checkCodeWords(letters, crc1)) {
        return code;
    }

    dataStart = in.pos();
    countRecords(in);
    setIdentified();
    return 0;
}

// Records run to the first empty line, the next set or the end of the file.
void CLSpliksumsred::countRecords(LineReader& in) {
    const auto next = std::upper_bound(segmentOffsets.cbegin(), segmentOffsets.cend(), dataStart);
    const qint64 end = next == segmentOffsets.cend() ? fileSize : *next;
    recordLength = 1;
    trailing_ = 0;
    QByteArray line;
    for (qint64 at = in.pos(); at < end && in.readLine(line); at = in.pos()) {
        if (LineText::isEmptyLine(line)) {
            break;
        }
        // The file ends inside a record (a copy or a read cut short): not a record, but the
        // bytes are told, so the file does not pass for whole.
        if (!line.endsWith('\n') && !in.overLong() && in.pos() >= fileSize) {
            trailing_ = line.size();
            break;
        }
        // An over-long line is counted with its whole length, never held: the records after
        // it then lie off their places, which every reader reports.
        if (recordCount == 0) {
            recordLength = in.pos() - at;
            firstTime = recordTime(line);
        }
        ++recordCount;
        lastTime = recordTime(line);
    }
}

ArchiveFile::Layout CLSpliksumsred::layout() const {
    const int set = currentSetIndex();
    return {recordLength, recordCount, set >= 0 ? segmentLines[set] - 1 : 0};
}

QStringList CLSpliksumsred::valueNames() const {
    QStringList out;
    for (const OPS_SMA& t : totalisers) {
        out << Cp1250::decode(t.symbol) + QLatin1Char(' ') + LineText::unitPart(t.unit);
    }
    for (const OPS_SRD& a : averages) {
        for (const char* word : {"min", "average", "max", "time"}) {
            const bool time = QLatin1String(word) == QLatin1String("time");
            out << Cp1250::decode(a.symbol) + QLatin1Char(' ') + QLatin1String(word) +
                       QLatin1Char(' ') +
                       (time ? QStringLiteral("[s] ") : LineText::unitPart(a.unit)) +
                       Cp1250::decode(a.caption);
        }
    }
    return out;
}

QString CLSpliksumsred::valueKey(int i) const {
    const int t = static_cast<int>(totalisers.size());
    return i < t ? Cp1250::decode(totalisers[i].extra)
                 : Cp1250::decode(averages.value((i - t) / 4).key);
}

int CLSpliksumsred::readSet(int n) {
    return n >= 1 && n <= segmentOffsets.size() ? ReadHeading(segmentOffsets[n - 1]) : 1;
}

}  // namespace k417
