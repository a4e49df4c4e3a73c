#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>

#include "archive/FileKind.h"

namespace k417 {

// What k417-gen writes: a valid file of one kind and, on request, the faults the
// readers must catch. Record indices count from 0 over the whole file.
struct FixtureSpec {
    FileKind kind = FileKind::Main;
    int channels = 4;     // main archive channels, hourly archive averaged values
    int totalisers = 2;   // hourly archive
    qint64 records = 10;  // per set for the hourly archive
    int sets = 1;
    qint64 startSeconds = 8766LL * 86400;  // seconds since 2000-01-01: 2024-01-01 00:00:00
    int interval = 60;
    qint64 firstSequence = 1;
    QByteArray deviceName = "K417 v2.05";
    QByteArray address = "03";
    QByteArray serial = "1234567";
    QByteArray title;         // empty: a title that names the kind
    QByteArray formatPrefix;  // characters before the interpreted end of the format code
    bool emptyLineBetweenSets = true;

    QList<qint64> badCrc;                 // records whose code word is wrong
    QList<qint64> gapAfter;               // the record number jumps by 2 after these records
    qint64 badSequenceAt = -1;            // this record's number is not a number
    QMap<qint64, char> status;            // record -> status letter (default H, hourly S)
    QList<QPair<qint64, int>> noValue;    // record, value field -> "------"
    QList<QPair<qint64, int>> emergency;  // record, value field -> "83a5"-style
    int partialBytes = 0;                 // bytes of one more record, cut short, at the end
    int headingFault = 0;                 // 1..9: the heading fault with that result code
    QByteArray letters;                   // the code letters; empty: the program's own
};

}  // namespace k417
