/*
 * Builds the check view of the authorization log. The shared CheckView receives this log file and
 * a fixed set of English texts, so this view differs from the other check views only in its
 * wording.
 */
#include "archive/TFRMkontrolaCZ.h"

#include "archive/CLSplikczynn.h"

namespace k417 {

namespace {

// The function is returned by value at each construction. It sits in an anonymous namespace, so
// the same function name in the sibling check views does not clash at link time.
CheckView::Texts texts() {
    // These strings match CheckView::Texts fields by position alone, so reordering them moves a
    // text to another place in the view.
    return {QStringLiteral("FRMkontrolaCZ"),
            QStringLiteral("Number of correct autorization log records:"),
            QStringLiteral("Number of invalid autorization log records:"),
            QStringLiteral("Number of autorization log discontinuity periods:"),
            QStringLiteral("Check encryption correctness"),
            QStringLiteral("Check continuity of autorization log records"),
            QStringLiteral("Operation status"),
            QStringLiteral("Text files (*.txt);;All files (*.*)"),
            QStringLiteral(
                "The check counts the correct and the invalid entries of the authorization log "
                "file by their code words; the correct or the invalid entries can be saved to a "
                "new file."),
            QStringLiteral(
                "The continuity check counts the periods in which entries are missing from the "
                "authorization log, by their reference numbers; a file with the first and the "
                "last entry of each period can be created.")};
}

}  // namespace

// texts() runs before the base is built, which is allowed because it uses no member of this
// object.
TFRMkontrolaCZ::TFRMkontrolaCZ(CLSplikczynn& file, QWidget* parent)
    : CheckView(file, texts(), parent) {}

}  // namespace k417
