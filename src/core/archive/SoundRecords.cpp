/*
 * Copies the heading bytes unchanged, then reads the rest of the file line by line. Only lines of
 * exactly the record length that end in CR LF, and whose code word matches the base taken from
 * crc1, are passed on. Kept lines gather in a buffer that is written out at about a megabyte and
 * once more at the end. Refused lines are only counted.
 */
#include "archive/SoundRecords.h"

#include <QFile>

#include "archive/CrcText.h"
#include "archive/LineReader.h"
#include "archive/RegularFile.h"

namespace k417 {

SoundRecords::Result SoundRecords::copy(const QString& path, qint64 dataStart, qint64 recordLength,
                                        const QByteArray& crc1, const CodeAlphabet& letters,
                                        QIODevice& out) {
    Result r;
    QFile in(path);
    if (!RegularFile::open(in)) {
        r.error = in.errorString();
        return r;
    }
    QByteArray block = in.read(dataStart);
    if (block.size() != dataStart) {
        r.error = in.errorString();
        return r;
    }
    const std::uint16_t base = CrcText::recordBase(crc1);
    auto flush = [&]() {
        if (out.write(block) != block.size()) {
            r.error = out.errorString();
            return false;
        }
        block.clear();
        return true;
    };
    LineReader lines(in, dataStart);
    QByteArray line;
    // Bounded by the record length: a longer line is refused without being held.
    while (lines.readLine(line, recordLength)) {
        // The checks short-circuit, so recordMatches only sees a line of full length that ends in
        // CR LF.
        const bool sound = !lines.overLong() && recordLength >= 13 && line.size() == recordLength &&
                           line.endsWith("\r\n") &&
                           letters.recordMatches(base, line.constData(), recordLength);
        if (!sound) {
            ++r.refused;
            continue;
        }
        ++r.kept;
        block += line;
        if (block.size() >= (1 << 20) && !flush()) {
            return r;
        }
    }
    // A read error ends the loop just as the end of the file does, so it is checked here before
    // the last flush can report success.
    if (in.error() != QFileDevice::NoError) {
        r.error = in.errorString();
        return r;
    }
    r.ok = flush();
    return r;
}

}  // namespace k417
