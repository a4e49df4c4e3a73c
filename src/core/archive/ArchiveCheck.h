#pragma once

#include "archive/RecordList.h"

namespace k417 {

class ArchiveFile;
class Progress;

// The record check of an open file: each record's code word against the heading's CRC1,
// and the continuity of the record numbers (999999 is followed by 000000). Results go
// into the file object only when the check ran to its end.
class ArchiveCheck {
  public:
    enum class Result {
        Completed,   // every record was examined
        Corrupted,   // a record number was not a number: nothing stored
        Unreadable,  // the file could not be opened, or ended before its last record
    };

    // Fixed-length records (archives) or lines from line 6 on (logs), as the file holds.
    Result run(ArchiveFile& file, Progress& progress);

    RecordList correct;
    RecordList invalid;
    RecordList gaps;  // the records on both sides of each break, the earlier first
    qint64 gapCount = 0;
    // Invalid records the program itself computed (period minima, maxima, averages): record
    // number 000000 and code word "----", which no device writes.
    qint64 computed = 0;
    static QString computedText() {
        return QStringLiteral(
            "Computed records carry no code words: this file holds period minima, maxima or "
            "averages made by the program, not records as the device saved them.");
    }

  private:
    Result runFixed(ArchiveFile& file, qint64 recordLength, qint64 recordCount, Progress& progress);
    Result runLines(ArchiveFile& file, Progress& progress);
    void start(ArchiveFile& file, Progress& progress);
    Result finish(ArchiveFile& file, Result result, Progress& progress);
    // Continuity with the previous record; records both sides of a break.
    void follow(qint64 sequence, qint64 offset, qint64 size, qint64 stride);

    bool havePrevious_ = false;
    qint64 previous_ = 0;
    qint64 previousOffset_ = 0;
    qint64 previousSize_ = 0;
    qint64 previousStride_ = 0;
};

}  // namespace k417
