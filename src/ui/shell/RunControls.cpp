/*
 * Adds the run row to the view's layout: EXECUTE beside a gauge that takes the spare width, a
 * stretch that pushes the status bar down, then a bar whose first panel is 130 px and whose second
 * takes the rest.
 */
#include "shell/RunControls.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/Form.h"
#include "shell/StatusBar.h"

namespace k417 {

RunControls RunControls::add(QWidget* parent, QVBoxLayout* layout, const QString& statusPanel0) {
    RunControls c;
    auto* run = new QHBoxLayout;
    c.start = Form::button(parent, QStringLiteral("EXECUTE"), QStringLiteral("Bstart"));
    c.start->setMinimumWidth(120);
    run->addWidget(c.start);
    c.gauge = new QProgressBar(parent);
    c.gauge->setObjectName(QStringLiteral("CG1"));
    // Range 0 to 1 at value 0 shows an empty bar until the work sets its own range.
    c.gauge->setRange(0, 1);
    c.gauge->setValue(0);
    run->addWidget(c.gauge, 1);
    layout->addLayout(run);
    layout->addStretch(1);
    c.status = new StatusBar(QStringLiteral("SBfunkcje"), {130, 0}, parent);
    c.status->setPanelText(0, statusPanel0);
    layout->addWidget(c.status);
    return c;
}

}  // namespace k417
