/*
 * Turns a check's invalid records and numbering gaps into places to show, each with its record
 * number, date and time, and the fault's text. list reads the record layout to choose between
 * fixed records and semicolon-separated log entries. It then passes up to shown records of each
 * kind through place(), invalid records first and gaps after them.
 */
#include "archive/CheckPlaces.h"

#include "archive/ArchiveCheck.h"
#include "archive/ArchiveFile.h"
#include "shell/Cp1250.h"

namespace k417 {

namespace {

// The record's number and time: a fixed record ends "...;NNNNNN;CODE", a log entry is
// "date;time;...;number;code".
CheckPlaces::Place place(const QByteArray& record, bool fixed, const QString& what) {
    CheckPlaces::Place p;
    p.what = what;
    if (fixed) {
        // A fixed record's first 17 bytes hold its date and time, and byte 8 separates them; a
        // blank replaces that separator so that the two read as one text.
        if (record.size() >= 17) {
            QByteArray time = record.left(17);
            time[8] = ' ';
            p.time = QString::fromLatin1(time);
        }
        if (record.size() >= 11) {
            // The last 11 bytes are the six-digit number, a semicolon and the four-letter code
            // word, so the number begins 11 bytes from the end.
            p.number = QString::fromLatin1(record.mid(record.size() - 11, 6));
        }
        return p;
    }
    const QList<QByteArray> f = record.split(';');
    if (f.size() >= 2) {
        p.time = Cp1250::decode(f[0].trimmed() + ' ' + f[1].trimmed());
    }
    if (f.size() >= 3) {
        // The number is the next-to-last field, because the code word is the last.
        p.number = Cp1250::decode(f[f.size() - 2].trimmed());
    }
    return p;
}

}  // namespace

QList<CheckPlaces::Place> CheckPlaces::list(const ArchiveFile& file, const ArchiveCheck& check,
                                            int shown) {
    const bool fixed = file.layout().recordLength > 0;
    QList<Place> out;
    for (const QByteArray& r : check.invalid.first(shown)) {
        out << place(r, fixed, invalidText());
    }
    for (const QByteArray& r : check.gaps.first(shown)) {
        out << place(r, fixed, gapText());
    }
    return out;
}

}  // namespace k417
