/*
 * Supplies the check's fixed texts for each file kind: status while the check runs, status when it
 * is done, and the captions for stopping and refusing. It also builds the two messages that set a
 * file name between fixed lines.
 */
#include "archive/CheckTexts.h"

namespace k417 {

CheckTexts CheckTexts::of(FileKind kind) {
    switch (kind) {
        case FileKind::Main:
            return {QStringLiteral("Checking archive correctness. Wait..."),
                    QStringLiteral("Check for archive correctness is complete."),
                    QStringLiteral("DEMAGED MAIN ARCHIVE FILE!!!"),
                    QStringLiteral("FILE ERROR !!!")};
        case FileKind::Hourly:
            return {QStringLiteral("Checking data correctness. Wait..."),
                    QStringLiteral("Check for data correctness is complete."),
                    QStringLiteral("DEMAGED HOURLY ARCHIVE FILE !!!"),
                    QStringLiteral("FILE ERROR!!!")};
        case FileKind::Events:
            return {QStringLiteral("Checking events correctness. Wait..."),
                    QStringLiteral("Check for events correctness is complete."),
                    QStringLiteral("DEMAGED EVENTS LOG FILE !!!"), QStringLiteral("FILE ERROR!!!")};
        case FileKind::Auth:
            return {QStringLiteral("Checking authorization log correctness. Wait..."),
                    QStringLiteral("Check for authorization log correctness is complete."),
                    QStringLiteral("DEMAGED AUTHORIZATION LOG FILE !!!"),
                    QStringLiteral("FILE ERROR!!!")};
    }
    // Reached only for a value outside the four kinds; every text is then empty.
    return {};
}

QString CheckTexts::stopMessage(FileKind kind, const QString& name) {
    // For a value outside the four kinds, lead stays empty and the message begins with the name.
    QString lead;
    switch (kind) {
        case FileKind::Main:
            lead = QStringLiteral("Selected data file:\n");
            break;
        case FileKind::Hourly:
            lead = QStringLiteral("Selected data file\n");
            break;
        case FileKind::Events:
            lead = QStringLiteral("Selected events log file:\n");
            break;
        case FileKind::Auth:
            lead = QStringLiteral("Selected authorization log file:\n");
            break;
    }
    // Example: kind Events and name "a.log" give "Selected events log file:", "a.log" and
    // "contains corrupted data records." on three lines.
    return lead + name + QStringLiteral("\ncontains corrupted data records.");
}

QString CheckTexts::refusalMessage(const QString& name) {
    // Used when the chosen output file is the one being checked.
    return QStringLiteral("Data cannot be written to file:\n") + name +
           QStringLiteral("\nbecause this is file, from which\ndata were downloaded.");
}

}  // namespace k417
