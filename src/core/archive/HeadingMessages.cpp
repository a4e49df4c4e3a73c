/*
 * Maps a heading reader's nonzero result code and a file kind to a dialog caption and message
 * text. Main and hourly archives take their text from fixed tables indexed by code. The two logs
 * build codes 1, 2, 3 and 6 around the log's name and borrow their other texts from the hourly
 * table. message() limits the code to 1..9 before any table is indexed, so the empty entry 0 is
 * never returned through it.
 */
#include "archive/HeadingMessages.h"

namespace k417 {

namespace {

// Indexed directly by result code: entry 0 is a placeholder, so code n sits at index n.
const char* const kMain[10] = {
    "",
    "EMPTY or INVALID main archive file.\nChoose correct main archive file to open.",
    "INVALID first line of main archive file.",
    "UNRECOGNIZED format of main archive file.",
    "INVALID number format of heading lines.",
    "Before ejecting card from device archive session was not closed.\n"
    "Insert card and close archive session.",
    "INVALID number format - start list of process values.",
    "File includes information, which is not supported\nin this program version.",
    "INVALID CRC1 code word in heading.",
    "INVALID CRC2 code word in heading.",
};

const char* const kHourly[10] = {
    "",
    "EMPTY or INVALID hourly archive file.\nChoose correct hourly archive file to open.",
    "INVALID first line of hourly archive file.",
    "UNRECOGNIZED format of hourly archive file.",
    "INVALID number format of heading lines.",
    "Before ejecting card from device archive session was not closed.\n"
    "Insert card and close archive session.",
    "INVALID number format - start list data values.",
    "File includes information, which are not supported\nin this program version.",
    "INVALID CRC1 code word in heading.",
    "INVALID CRC2 code word in heading.",
};

// The two logs share every message but the first three, which name the log.
QString logMessage(const char* what, int code) {
    // Codes 4, 5 and 7..9 read the same for a log as for the hourly archive, so they fall through
    // to its table; code 8, for example, gives the CRC1 text.
    switch (code) {
        case 1:
            // %1 appears twice and one arg() fills both, giving for example "EMPTY or INVALID
            // event log file.\nChoose correct event log file to open."
            return QStringLiteral("EMPTY or INVALID %1 file.\nChoose correct %1 file to open.")
                .arg(QLatin1String(what));
        case 2:
            return QStringLiteral("INVALID first line of %1 file.").arg(QLatin1String(what));
        case 3:
            return QStringLiteral("UNRECOGNIZED format of %1 file.").arg(QLatin1String(what));
        case 6:
            return QStringLiteral("INVALID number format - start records.");
        default:
            return QString::fromLatin1(kHourly[code]);
    }
}

}  // namespace

QString HeadingMessages::caption(FileKind kind) {
    switch (kind) {
        case FileKind::Main:
            return QStringLiteral("MAIN ARCHIVE FILE ERROR!");
        case FileKind::Hourly:
            return QStringLiteral("HOURLY ARCHIVE FILE ERROR!!!");
        case FileKind::Events:
            return QStringLiteral("EVENT LOG FILE ERROR !!!");
        case FileKind::Auth:
            return QStringLiteral("AUTHORIZATION LOG FILE ERROR!!!");
    }
    // Reached only for a kind value outside the four named ones.
    return QString();
}

QString HeadingMessages::message(FileKind kind, int code) {
    // This check comes before any lookup because each table holds ten entries, and a code of 10 or
    // more would index past its end.
    if (code < 1 || code > 9) {
        return QString();
    }
    switch (kind) {
        case FileKind::Main:
            return QString::fromLatin1(kMain[code]);
        case FileKind::Hourly:
            return QString::fromLatin1(kHourly[code]);
        case FileKind::Events:
            return logMessage("event log", code);
        case FileKind::Auth:
            return logMessage("authorization log", code);
    }
    return QString();
}

}  // namespace k417
