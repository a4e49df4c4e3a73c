#include "archive/TFRMplikzdarzinfo.h"

#include "archive/CLSplikzdarz.h"

namespace k417 {

LogInfoView::Texts TFRMplikzdarzinfo::texts() {
    return {QStringLiteral("FRMplikzdarzinfo"),
            QStringLiteral("Path to events file (disk location): "),
            QStringLiteral("Device name and version from which event log file comes:"),
            QStringLiteral("Number of event records in file:"),
            QStringLiteral("List of events:"),
            {QStringLiteral("Date"), QStringLiteral("Time"), QStringLiteral("   "),
             QStringLiteral("Code"), QStringLiteral("Event"), QStringLiteral("Ref no.")},
            {76, 74, 44, 62, 334, 78},
            QStringLiteral("Print events...")};
}

TFRMplikzdarzinfo::TFRMplikzdarzinfo(CLSplikzdarz& file, QWidget* parent)
    : LogInfoView(file, texts(), parent) {}

}  // namespace k417
