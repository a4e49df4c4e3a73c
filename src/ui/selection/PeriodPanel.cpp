/*
 * Builds the one panel used for period minima, maxima and averages. The constructor takes the form
 * name from the function and the period from the menu item text. It fills the body with the period
 * label, a red warning, two numbered notes and the found-records count. EXECUTE runs
 * PeriodAggregation over the open archive through SelectionPanel::runSelection, which writes the
 * count into count_ and shows the messages chosen for the function.
 */
#include "selection/PeriodPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "shell/Form.h"
#include "shell/ViewProgress.h"

namespace k417 {

namespace {

using F = PeriodAggregation::Function;
using P = PeriodAggregation::Period;

QString titleOf(F f, P p) {
    // Indexed by the period's integer value, so the four names must follow the Period
    // enumeration's order; spans below relies on the same order.
    static const char* const span[] = {"minutely", "hourly", "daily", "monthly"};
    const QString s = QLatin1String(span[int(p)]);
    switch (f) {
        case F::Minimum:
            return QStringLiteral("Minimum value / minimal data value in %1 range").arg(s);
        case F::Maximum:
            return QStringLiteral("Maximum value / maximal data value in %1 range").arg(s);
        case F::Average:
            return QStringLiteral("Averaging data / averages from %1 periods").arg(s);
    }
    // Reached only for a function outside the three cases, giving an empty title.
    return QString();
}

const char* formName(F f) {
    // Any function other than Minimum or Maximum gets the averages form name.
    return f == F::Minimum ? "FRMminima" : f == F::Maximum ? "FRMmaksima" : "FRMsrednie";
}

}  // namespace

PeriodPanel::PeriodPanel(OpenFileHost& host, F function, const QString& item, QWidget* parent)
    : SelectionPanel(host, QLatin1String(formName(function)), QString(),
                     QStringLiteral(" Operation status "), parent),
      function_(function) {
    // fromItem also yields a function, which is thrown away here; the panel keeps the function it
    // was built with and takes only the period from the item.
    F fromItem = function;
    PeriodAggregation::fromItem(item, fromItem, period_);
    title_->setText(titleOf(function_, period_));
    static const char* const spans[] = {"minutely periods", "hourly periods", "daily periods",
                                        "monthly periods"};
    body()->addWidget(Form::label(
        this, QLatin1String(spans[int(period_)]),
        function_ == F::Average ? QStringLiteral("LW_srd") : QStringLiteral("LW_min"), true));
    // The averages panel's warning carries two exclamation marks, the others one.
    QLabel* warning = Form::label(
        this, function_ == F::Average ? QStringLiteral("WARNING!!") : QStringLiteral("WARNING!"),
        QString(), true);
    // The warning text is made red through the label's palette.
    QPalette red = warning->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    warning->setPalette(red);
    body()->addWidget(warning);
    const QString second =
        function_ == F::Minimum
            ? QStringLiteral(
                  "2) New data records including data with minimum values from selected "
                  "period are saved with date and time beginning of selected period.")
        : function_ == F::Maximum
            ? QStringLiteral(
                  "2) New data records including data with maximum values from selected "
                  "period are saved with date and time beginning of selected period.")
            : QStringLiteral(
                  "2) New data records including data with counted average values for "
                  "every process value are saved with date and time of first record in "
                  "selected period.");
    // The first note is the same for all three functions; the second tells how each function dates
    // its new records.
    for (const QString& line : {QStringLiteral("1) File with data should be sorted by time (menu: "
                                               "selection, function: sort by time)."),
                                second}) {
        QLabel* l = Form::label(this, line);
        l->setWordWrap(true);
        body()->addWidget(l);
    }
    auto* found = new QHBoxLayout;
    // The label text differs between averages and the other two functions, down to its spaces.
    found->addWidget(Form::label(this, function_ == F::Average
                                           ? QStringLiteral("Number of found records:")
                                           : QStringLiteral(" Number of found records: ")));
    count_ = Form::label(
        this, QStringLiteral("0"),
        function_ == F::Average ? QStringLiteral("LWsrd") : QStringLiteral("LWmin"), true);
    found->addWidget(count_);
    found->addStretch(1);
    body()->addLayout(found);
}

void PeriodPanel::BstartClick() {
    // Hourly archives are refused, and an empty archive is let through so that it ends in the
    // function's own "nothing found" message.
    runSelection(
        false, false,
        [this](const SelectionSource& source, const QString& target, Progress& progress) {
            // function_ and period_ are read through this when the work runs, after the open file
            // and save dialog checks.
            return PeriodAggregation::run(source, function_, period_, target, progress);
        },
        count_, PeriodAggregation::corruptedMessage(function_),
        PeriodAggregation::corruptedCaption(), PeriodAggregation::nothingMessage(function_),
        PeriodAggregation::nothingCaption(function_));
}

}  // namespace k417
