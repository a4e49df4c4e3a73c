/*
 * Scans every record of a main archive once to find the oldest and newest by their 17-character
 * key, keeping copies of both keys and the reader indices where they were found. run() reports
 * progress and ends with Unreadable, Corrupted, Empty or Found. store() writes the two keys into
 * an ArchiveFile as a date with "20" prepended and a time.
 */
#include "selection/OldestNewest.h"

#include <cstring>

#include "archive/ArchiveFile.h"
#include "archive/RecordReader.h"
#include "archive/RecordTime.h"
#include "selection/SelectionSource.h"
#include "shell/Progress.h"

namespace k417 {

QString OldestNewest::Result::date(const QByteArray& key) {
    // For example, key "24-05-01;12:00:00" gives the date "2024-05-01"; time() gives "12:00:00".
    return QStringLiteral("20") + QString::fromLatin1(key.left(8));
}

QString OldestNewest::Result::time(const QByteArray& key) {
    return QString::fromLatin1(key.mid(9, 8));
}

OldestNewest::Result OldestNewest::run(const SelectionSource& source, Progress& progress) {
    Result r;
    // The heading line count is its CRLF count plus the source's lineOffset.
    r.headingLines = source.heading.count("\r\n") + source.lineOffset;
    progress.setRange(source.recordCount);
    progress.setValue(0);
    progress.setStatus(QStringLiteral("Searching beginning and ending of archive. Wait ..."),
                       Progress::Tone::Working);
    RecordReader reader(source.path, source.dataStart, source.recordLength, source.recordCount);
    if (source.recordCount > 0 && !reader.open()) {
        r.status = Status::Unreadable;
        progress.setStatus(QString(), Progress::Tone::Failed);
        return r;
    }
    const char* oldest = nullptr;
    const char* newest = nullptr;
    // The keys are copied out rather than pointed at, so the comparisons do not rest on the
    // reader's storage.
    char oldestKey[17];
    char newestKey[17];
    RecordTime t;
    while (const char* record = source.recordCount > 0 ? reader.next() : nullptr) {
        if (source.recordLength < 17 || !RecordReader::whole(record, source.recordLength) ||
            !t.parse(record, 17)) {
            r.status = Status::Corrupted;
            progress.setValue(0);
            progress.setStatus(QStringLiteral("Operation stopped. File contain corrupted records."),
                               Progress::Tone::Failed);
            return r;
        }
        const qint64 i = reader.index();
        // Using <= here and >= below means that, among records with equal keys, the last one in
        // file order gives both indices.
        if (!oldest || std::memcmp(record, oldestKey, 17) <= 0) {
            std::memcpy(oldestKey, record, 17);
            oldest = oldestKey;
            r.oldestIndex = i;
        }
        if (!newest || std::memcmp(record, newestKey, 17) >= 0) {
            std::memcpy(newestKey, record, 17);
            newest = newestKey;
            r.newestIndex = i;
        }
        if (i % 4096 == 0) {
            progress.setValue(i);
            progress.pump();
        }
    }
    // complete() is false when the reader stopped before its last record.
    if (!reader.complete()) {
        r.status = Status::Unreadable;
        progress.setValue(0);
        progress.setStatus(QString(), Progress::Tone::Failed);
        return r;
    }
    // oldest stays null only when no record was read at all.
    if (!oldest) {
        r.status = Status::Empty;
        progress.setStatus(QString(), Progress::Tone::Idle);
        return r;
    }
    r.oldestKey = QByteArray(oldestKey, 17);
    r.newestKey = QByteArray(newestKey, 17);
    r.status = Status::Found;
    progress.setValue(source.recordCount);
    progress.setStatus(QStringLiteral("Searching of beginning and ending is complete."),
                       Progress::Tone::Done);
    return r;
}

void OldestNewest::store(const Result& result, ArchiveFile& file) {
    file.oldestDate = Result::date(result.oldestKey).toLatin1();
    file.oldestTime = Result::time(result.oldestKey).toLatin1();
    file.newestDate = Result::date(result.newestKey).toLatin1();
    file.newestTime = Result::time(result.newestKey).toLatin1();
}

}  // namespace k417
