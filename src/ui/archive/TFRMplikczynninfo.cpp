/*
 * Gives the shared LogInfoView the authorization log's wording and column layout.
 */
#include "archive/TFRMplikczynninfo.h"

#include "archive/CLSplikczynn.h"

namespace k417 {

LogInfoView::Texts TFRMplikczynninfo::texts() {
    // The seven titles pair by index with the seven widths (Date 62, Time 61, the three-space
    // blank title 22, … Ref no. 84), so both lists must keep equal length.
    return {QStringLiteral("FRMplikczynninfo"),
            QStringLiteral("Path to authorization log file (disk location):"),
            QStringLiteral("Device name and version from which authorization log file comes:"),
            QStringLiteral("Number of authorization log records in file:"),
            QStringLiteral("List of authorization log:"),
            {QStringLiteral("Date"), QStringLiteral("Time"), QStringLiteral("   "),
             QStringLiteral("Code"), QStringLiteral("User"), QStringLiteral("Command"),
             QStringLiteral("Ref no.")},
            {62, 61, 22, 56, 112, 271, 84},
            QStringLiteral("Print authorization log...  ")};
}

// The file is passed on as the base's LogFile.
TFRMplikczynninfo::TFRMplikczynninfo(CLSplikczynn& file, QWidget* parent)
    : LogInfoView(file, texts(), parent) {}

}  // namespace k417
