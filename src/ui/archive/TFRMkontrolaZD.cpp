/*
 * Builds the check view of the event log. The shared CheckView receives this log file and its own
 * English texts, so the view differs from the other check views only in wording.
 */
#include "archive/TFRMkontrolaZD.h"

#include "archive/CLSplikzdarz.h"

namespace k417 {

namespace {

// Kept in an anonymous namespace, so the same function name in the sibling check views does not
// clash at link time.
CheckView::Texts texts() {
    // These strings match CheckView::Texts fields by position, so their order must follow that
    // struct's declaration.
    return {QStringLiteral("FRMkontrolaZD"),
            QStringLiteral("Number of correct event log records:"),
            QStringLiteral("Number of invalid event log records:"),
            QStringLiteral("Number of event discontinuity periods:"),
            QStringLiteral("Check encryption correctness"),
            QStringLiteral("Check continuity of events"),
            QStringLiteral(" Operation status "),
            QStringLiteral("Text files (*.txt);;All files (*.*)"),
            QStringLiteral(
                "The check counts the correct and the invalid entries of the event log file by "
                "their code words; the correct or the invalid entries can be saved to a new "
                "file."),
            QStringLiteral(
                "The continuity check counts the periods in which entries are missing from the "
                "event log, by their reference numbers; a file with the first and the last entry "
                "of each period can be created.")};
}

}  // namespace

// texts() uses no member, so it can run before the base CheckView is constructed.
TFRMkontrolaZD::TFRMkontrolaZD(CLSplikzdarz& file, QWidget* parent)
    : CheckView(file, texts(), parent) {}

}  // namespace k417
