/*
 * Checks every record of an archive or log file in one pass. run picks a scan from the file's
 * layout: fixed-length records when recordLength is positive, lines otherwise. Both scans call
 * start to clear the lists and the continuity state. Each record is then sorted into correct or
 * invalid by its code word, checked against a base derived from crc1, and its record number goes
 * to follow. Every scan ends in finish, which writes counts into the ArchiveFile only for
 * Completed. The three RecordLists keep what was found for callers to read after run returns, even
 * when the check stopped early.
 */
#include "archive/ArchiveCheck.h"

#include <QFile>
#include <cstring>

#include "archive/ArchiveFile.h"
#include "archive/CheckTexts.h"
#include "archive/CrcText.h"
#include "archive/LineReader.h"
#include "archive/LogFile.h"
#include "archive/RecordReader.h"
#include "archive/RegularFile.h"
#include "archive/ValueText.h"
#include "shell/Progress.h"

namespace k417 {

namespace {

// The largest six-digit record number: the numbering wraps from here to 0, and follow does not
// count that wrap as a break.
constexpr qint64 kMaxSequence = 999999;
constexpr qint64 kReportEvery = 4096;  // records between progress reports

}  // namespace

void ArchiveCheck::start(ArchiveFile& file, Progress& progress) {
    file.encryptionChecked = false;
    file.continuityChecked = false;
    correct.clear();
    invalid.clear();
    gaps.clear();
    gapCount = 0;
    havePrevious_ = false;
    for (RecordList* list : {&correct, &invalid, &gaps}) {
        list->setSource(file.path);
    }
    progress.setStatus(CheckTexts::of(file.kind()).working, Progress::Tone::Working);
}

ArchiveCheck::Result ArchiveCheck::finish(ArchiveFile& file, Result result, Progress& progress) {
    // On a stopped check, the file's checked flags stay false as start left them, and its counts
    // keep their earlier values; only the lists here hold the partial results.
    if (result != Result::Completed) {
        progress.setValue(0);
        progress.setStatus(result == Result::Corrupted
                               ? QStringLiteral("Check stopped. File contain corrupted records.")
                               : QStringLiteral("Check stopped. File cannot be read."),
                           Progress::Tone::Failed);
        return result;
    }
    file.encryptionChecked = true;
    file.continuityChecked = true;
    file.correctCount = correct.count();
    file.invalidCount = invalid.count();
    file.gapCount = gapCount;
    progress.setStatus(CheckTexts::of(file.kind()).complete, Progress::Tone::Done);
    return result;
}

// A break is any step other than +1, except 999999 followed by 0. For example, 41 then 43 gives
// one gap and appends records 41 and 43 to gaps; 41 then 41 is also a break; 999999 then 0 is not.
void ArchiveCheck::follow(qint64 sequence, qint64 offset, qint64 size, qint64 stride) {
    if (havePrevious_ && sequence != previous_ + 1 &&
        !(sequence == 0 && previous_ == kMaxSequence)) {
        ++gapCount;
        gaps.append(previousOffset_, previousSize_, previousStride_);
        gaps.append(offset, size, stride);
    }
    // The first record of a scan has no predecessor, so it can never open a break.
    havePrevious_ = true;
    previous_ = sequence;
    previousOffset_ = offset;
    previousSize_ = size;
    previousStride_ = stride;
}

ArchiveCheck::Result ArchiveCheck::run(ArchiveFile& file, Progress& progress) {
    const ArchiveFile::Layout layout = file.layout();
    // Logs report length 0 and go line by line; main and hourly archives use the fixed length.
    return layout.recordLength > 0
               ? runFixed(file, layout.recordLength, layout.recordCount, progress)
               : runLines(file, progress);
}

// Fixed-length records: code word at R-5..R-2, record number at R-12..R-7 (1-based).
ArchiveCheck::Result ArchiveCheck::runFixed(ArchiveFile& file, qint64 length, qint64 count,
                                            Progress& progress) {
    start(file, progress);
    progress.setRange(count);
    progress.setValue(0);
    RecordReader reader(file.path, file.dataStart, length, count);
    // With count 0 the reader is never opened and the loop below never runs, so an empty archive
    // completes with zero records.
    if (count > 0 && !reader.open()) {
        return finish(file, Result::Unreadable, progress);
    }
    const std::uint16_t base = CrcText::recordBase(file.crc1);
    while (const char* record = count > 0 ? reader.next() : nullptr) {
        // A record shorter than 13 bytes cannot hold the record number at R-12 or the code word,
        // and a record that whole() rejects also stops the check as corrupted.
        if (length < 13 || !RecordReader::whole(record, length)) {
            return finish(file, Result::Corrupted, progress);
        }
        // index() is 1-based after next(). For example, with length 100, record 3 lies at
        // dataStart + 200.
        const qint64 offset = file.dataStart + (reader.index() - 1) * length;
        const bool good = file.letters.recordMatches(base, record, length);
        (good ? correct : invalid).append(offset, length - 2, length);
        // Offset length-13 is position R-12 and offset length-6 is R-5. The record must hold
        // "000000" and "----" there, and must also fail the code-word check, to count as computed.
        if (!good && std::memcmp(record + length - 13, "000000", 6) == 0 &&
            std::memcmp(record + length - 6, "----", 4) == 0) {
            ++computed;
        }

        qint64 sequence = 0;
        // A record number that does not parse stops everything as Corrupted, even though this
        // record was already appended above.
        if (!ValueText::toInteger(record + length - 13, 6, sequence)) {
            return finish(file, Result::Corrupted, progress);
        }
        follow(sequence, offset, length - 2, length);

        // Progress moves only every 4096 records, so a large archive does not spend its time on
        // updates.
        if (reader.index() % kReportEvery == 0) {
            progress.setValue(reader.index());
            progress.pump();
        }
    }
    // The reader stopped before count records; partial lists remain, but the file gets no results.
    if (!reader.complete()) {
        return finish(file, Result::Unreadable, progress);  // cut short: no clean result
    }
    progress.setValue(count);
    return finish(file, Result::Completed, progress);
}

// Log records: every line from line 6 on.
ArchiveCheck::Result ArchiveCheck::runLines(ArchiveFile& file, Progress& progress) {
    start(file, progress);
    QFile in(file.path);
    if (!RegularFile::open(in)) {
        return finish(file, Result::Unreadable, progress);
    }
    progress.setRange(in.size());
    progress.setValue(0);
    LineReader lines(in);
    // Lines before the first record line are skipped unchecked.
    for (int n = 1; n < LogFile::kFirstRecordLine; ++n) {
        lines.skipLine();
    }
    const std::uint16_t base = CrcText::recordBase(file.crc1);
    QByteArray line;
    qint64 examined = 0;
    // offset is taken before each read, so it is where the line starts in the file.
    for (qint64 offset = lines.pos(); lines.readLine(line); offset = lines.pos()) {
        if (lines.overLong()) {
            // Longer than any log entry: an invalid record, kept by its first bytes alone.
            const qint64 kept = line.size() - (line.endsWith("\r\n") ? 2
                                               : line.endsWith('\n') ? 1
                                                                     : 0);
            invalid.append(offset, kept, lines.pos() - offset);
            continue;
        }
        const qint64 size = line.size();
        const char* text = line.constData();
        const qint64 bodySize = size - (line.endsWith("\r\n") ? 2 : line.endsWith('\n') ? 1 : 0);
        // The code word is checked on the whole line, line end included, while only bodySize bytes
        // are listed.
        const bool good = file.letters.recordMatches(base, text, size);
        (good ? correct : invalid).append(offset, bodySize, size);

        const QByteArray body = QByteArray::fromRawData(text, bodySize);
        // The record number is the field between the last two semicolons. In "a;b;000123;XYZ",
        // last is 10 and before is 3, so the six characters from index 4 are parsed.
        const int last = static_cast<int>(body.lastIndexOf(';'));
        const int before = last > 0 ? static_cast<int>(body.lastIndexOf(';', last - 1)) : -1;
        qint64 sequence = 0;
        // A line with fewer than two semicolons, or with an empty or non-numeric field there, is
        // Corrupted.
        if (before < 0 || !ValueText::toInteger(text + before + 1, last - before - 1, sequence)) {
            return finish(file, Result::Corrupted, progress);
        }
        follow(sequence, offset, bodySize, size);

        // Counting is by records, but the value reported is the byte position, to match the range
        // set from the file size.
        if (++examined % kReportEvery == 0) {
            progress.setValue(lines.pos());
            progress.pump();
        }
    }
    progress.setValue(in.size());
    return finish(file, Result::Completed, progress);
}

}  // namespace k417
