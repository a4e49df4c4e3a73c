/*
 * Builds a panel that finds the eldest and youngest record of the open archive and shows the date,
 * time and line number of each. The constructor lays out two grid rows of named fields (DT_P,
 * TM_P, PO_P for the beginning and DT_K, TM_K, PO_K for the end) and a hidden red warning group.
 * BstartClick clears those fields and takes a source from SelectionPanel::source. It then runs
 * OldestNewest with a progress view, fills the fields from the result, shows the warning when the
 * records wrapped, and stores the result in the open file.
 */
#include "selection/TFRMoldnew.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "archive/ArchiveFile.h"
#include "selection/OldestNewest.h"
#include "selection/SelectionFrame.h"
#include "shell/Form.h"
#include "shell/OpenFileHost.h"
#include "shell/Prompts.h"
#include "shell/ViewProgress.h"

namespace k417 {

TFRMoldnew::TFRMoldnew(OpenFileHost& host, QWidget* parent)
    : SelectionPanel(host, QStringLiteral("FRMoldnew"),
                     QStringLiteral("Eldest and youngest data record in file"),
                     QStringLiteral(" Operation status "), parent) {
    QLabel* text = Form::label(this, QStringLiteral("Function determine time interval, from which "
                                                    "data saved in file come (determine beginning "
                                                    "and end of archive)."));
    text->setWordWrap(true);
    body()->addWidget(text);
    auto* fields = new QWidget(this);
    auto* grid = new QGridLayout(fields);
    grid->setContentsMargins(0, 8, 0, 8);
    // One table drives both rows; the date, time and line names must stay equal to the names
    // BstartClick looks up with findChild.
    const struct {
        const char* caption;
        const char* date;
        const char* time;
        const char* lineCaption;
        const char* line;
    } rows[] = {{"Eldest data: (beginning)", "DT_P", "TM_P", "Line number: (beginning)", "PO_P"},
                {"Youngest data: (end)", "DT_K", "TM_K", "Line number: (end)", "PO_K"}};
    for (int r = 0; r < 2; ++r) {
        grid->addWidget(Form::label(fields, QLatin1String(rows[r].caption)), r, 0);
        grid->addWidget(Form::field(fields, QLatin1String(rows[r].date)), r, 1);
        grid->addWidget(Form::field(fields, QLatin1String(rows[r].time)), r, 2);
        grid->addWidget(Form::label(fields, QLatin1String(rows[r].lineCaption)), r, 3);
        grid->addWidget(Form::field(fields, QLatin1String(rows[r].line)), r, 4);
    }
    // Column 5 holds nothing and takes all spare width, so the five used columns keep their
    // natural size on the left.
    grid->setColumnStretch(5, 1);
    body()->addWidget(fields);

    GBzaw_ = new QGroupBox(QStringLiteral(" WARNING !!! "), this);
    GBzaw_->setObjectName(QStringLiteral("GBzaw"));
    auto* warning = new QVBoxLayout(GBzaw_);
    for (const char* line :
         {"Device archive has been working in continuous mode. Eldest records have been replaced "
          "by newest.",
          "It is RECOMMENDED to sort records by time from SELECTION menu.",
          "This will cause significant speed up other functions and operations on data files."}) {
        QLabel* l = Form::label(GBzaw_, QLatin1String(line), QString(), true);
        l->setWordWrap(true);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Qt::red);
        l->setPalette(p);
        warning->addWidget(l);
    }
    // Hidden at start; only BstartClick shows it, and only for a Found result that reports
    // wrapping.
    GBzaw_->setVisible(false);
    body()->addWidget(GBzaw_);
}

void TFRMoldnew::BstartClick() {
    // Clearing before the search means an aborted or failed run leaves empty fields rather than
    // values from an earlier file.
    for (const char* name : {"DT_P", "TM_P", "PO_P", "DT_K", "TM_K", "PO_K"}) {
        findChild<QLineEdit*>(QLatin1String(name))->clear();
    }
    GBzaw_->setVisible(false);
    SelectionSource source;
    // Returns with the fields still cleared when no source can be taken.
    if (!this->source(source, true, true)) {
        return;
    }
    ViewProgress progress(CG1_, SBfunkcje_);
    const OldestNewest::Result r = OldestNewest::run(source, progress);
    // Corrupted is tested before the general not-found case, so a damaged file gets its own
    // warning instead of the no-records message.
    if (r.status == OldestNewest::Status::Corrupted) {
        message(OldestNewest::corruptedMessage(), OldestNewest::corruptedCaption(),
                int(Prompts::Icon::Warning));
        return;
    }
    // Every status other than Found and Corrupted ends here with the no-records notice.
    if (r.status != OldestNewest::Status::Found) {
        message(SelectionFrame::noRecordsMessage(), QStringLiteral("WARNING !!!"),
                int(Prompts::Icon::Information));
        return;
    }
    findChild<QLineEdit*>(QStringLiteral("DT_P"))->setText(OldestNewest::Result::date(r.oldestKey));
    findChild<QLineEdit*>(QStringLiteral("TM_P"))->setText(OldestNewest::Result::time(r.oldestKey));
    findChild<QLineEdit*>(QStringLiteral("PO_P"))->setText(QString::number(r.oldestLine()));
    findChild<QLineEdit*>(QStringLiteral("DT_K"))->setText(OldestNewest::Result::date(r.newestKey));
    findChild<QLineEdit*>(QStringLiteral("TM_K"))->setText(OldestNewest::Result::time(r.newestKey));
    findChild<QLineEdit*>(QStringLiteral("PO_K"))->setText(QString::number(r.newestLine()));
    GBzaw_->setVisible(r.wrapped());
    // The store happens only after a Found result, once the fields are already filled.
    OldestNewest::store(r, *host_.openFile());
}

}  // namespace k417
