/*
 * Builds a panel that writes the records of the open file, sorted by archiving time from eldest to
 * youngest, to a chosen file. The constructor adds only a description. BstartClick hands the work
 * to runSelection with TimeSort::run as the step.
 */
#include "selection/TFRMsortczas.h"

#include <QLabel>
#include <QVBoxLayout>

#include "selection/SelectionFrame.h"
#include "selection/TimeSort.h"
#include "shell/Form.h"
#include "shell/ViewProgress.h"

namespace k417 {

TFRMsortczas::TFRMsortczas(OpenFileHost& host, QWidget* parent)
    : SelectionPanel(host, QStringLiteral("FRMsortczas"),
                     QStringLiteral("Sort data records by archiving time"),
                     QStringLiteral(" Operation status "), parent) {
    QLabel* text = Form::label(this, QStringLiteral("Data records from selected file will be "
                                                    "sorted by archiving time from eldest to "
                                                    "youngest. Operation result sorted records "
                                                    "will be saved to selected file."));
    text->setWordWrap(true);
    body()->addWidget(text);
}

void TFRMsortczas::BstartClick() {
    // No count label is passed; a damaged file gets TimeSort's own warning, and an empty result
    // gets the general nothing-found warning.
    runSelection(
        true, true,
        [](const SelectionSource& source, const QString& target, Progress& progress) {
            return TimeSort::run(source, target, progress);
        },
        nullptr, TimeSort::corruptedMessage(), TimeSort::corruptedCaption(),
        SelectionFrame::nothingFoundMessage(), QStringLiteral("WARNING !!!"));
}

}  // namespace k417
