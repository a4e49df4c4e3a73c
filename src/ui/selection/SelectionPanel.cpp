/*
 * Gives every selection panel its frame and the fixed order of a run. The constructor stacks the
 * title, the body for the subclass's controls and the run controls, and ties the start button to
 * the virtual BstartClick. runSelection goes in order: reset the count, check the open archive,
 * ask for the target file, run the work with the gauge and status bar, show the count, and report.
 * report turns each result status into either replacing the open file or a message box.
 */
#include "selection/SelectionPanel.h"

#include <QFileInfo>

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "archive/ArchiveFile.h"
#include "selection/SelectionFrame.h"
#include "shell/Form.h"
#include "shell/OpenFileHost.h"
#include "shell/ProgramFolder.h"
#include "shell/Prompts.h"
#include "shell/RunControls.h"
#include "shell/StatusBar.h"
#include "shell/ViewProgress.h"

namespace k417 {

SelectionPanel::SelectionPanel(OpenFileHost& host, const QString& formName, const QString& title,
                               const QString& statusPanel0, QWidget* parent)
    : QWidget(parent), host_(host) {
    setObjectName(formName);
    auto* layout = new QVBoxLayout(this);
    title_ = Form::label(this, title, QStringLiteral("Label1"), true);
    QFont big = title_->font();
    // The title is shown at 1.25 times the panel's font size.
    big.setPointSizeF(big.pointSizeF() * 1.25);
    title_->setFont(big);
    title_->setWordWrap(true);
    layout->addWidget(title_);
    body_ = new QVBoxLayout;
    layout->addLayout(body_);
    const RunControls run = RunControls::add(this, layout, statusPanel0);
    CG1_ = run.gauge;
    SBfunkcje_ = run.status;
    // The lambda calls the virtual BstartClick, so each subclass's override runs.
    connect(run.start, &QPushButton::clicked, this, [this] { BstartClick(); });
}

void SelectionPanel::message(const QString& text, const QString& caption, int icon) {
    // The int icon is cast back to a Prompts icon; the box has only an OK button, which is also
    // the default.
    Prompts::instance().message(this, text, caption, static_cast<Prompts::Icon>(icon), Prompts::Ok,
                                Prompts::Ok);
}

bool SelectionPanel::source(SelectionSource& out, bool hourlyAllowed, bool emptyRefused) {
    const ArchiveFile* file = host_.openFile();
    // Event and authorization logs are never a source; an hourly archive is one only when
    // hourlyAllowed.
    if (!file || file->kind() == FileKind::Events || file->kind() == FileKind::Auth ||
        (!hourlyAllowed && file->kind() == FileKind::Hourly)) {
        // Only a refused hourly archive gets its own text; no file, an event log or an
        // authorization log all get the "no data file open" text.
        const bool hourly = file && file->kind() == FileKind::Hourly;
        Prompts::instance().plain(
            this, hourly ? QStringLiteral("MIN/MAX/AVERAGE functions are not available\nfor "
                                          "HOURLY ARCHIVE file.")
                         : QStringLiteral("There is no data file open.\nOpen file and then start "
                                          "function."));
        return false;
    }
    SelectionSource::from(*file, out);
    // The record count is known only after from has filled out, so the empty check comes after it.
    if (emptyRefused && out.recordCount == 0) {
        message(SelectionFrame::noRecordsMessage(), QStringLiteral("WARNING !!!"),
                int(Prompts::Icon::Information));
        return false;
    }
    return true;
}

QString SelectionPanel::chooseOutput() {
    return Prompts::instance().saveFileName(
        this, QStringLiteral("Save selected data records to file"), ProgramFolder::path(),
        QStringLiteral("Text files (*.txt);;All files (*.*)"), QStringLiteral("txt"), true);
}

void SelectionPanel::runSelection(bool hourlyAllowed, bool emptyRefused, const Work& work,
                                  QLabel* count, const QString& corruptedMessage,
                                  const QString& corruptedCaption, const QString& nothingMessage,
                                  const QString& nothingCaption) {
    // Reset first so that a number from an earlier run does not stay shown when a check below
    // stops the run.
    if (count) {
        count->setText(QStringLiteral("0"));
    }
    SelectionSource source;
    if (!this->source(source, hourlyAllowed, emptyRefused)) {
        return;
    }
    const QString target = chooseOutput();
    // A cancelled save dialog ends the run with no message.
    if (target.isEmpty()) {
        return;
    }
    ViewProgress progress(CG1_, SBfunkcje_);
    const SelectionResult result = work(source, target, progress);
    if (count) {
        // A count is shown only when the result was written; every other status shows 0.
        count->setText(QString::number(result.written() ? result.count : 0));
    }
    report(result, target, corruptedMessage, corruptedCaption, nothingMessage, nothingCaption);
}

QString SelectionPanel::writtenText(const QString& target, qint64 records) {
    // Example: writtenText("out.txt", 1) gives "1 record written to " plus the absolute path of
    // out.txt and ", now the open file."; any other count uses "records".
    return QString::number(records) +
           (records == 1 ? QStringLiteral(" record written to ")
                         : QStringLiteral(" records written to ")) +
           QFileInfo(target).absoluteFilePath() + QStringLiteral(", now the open file.");
}

void SelectionPanel::report(const SelectionResult& result, const QString& target,
                            const QString& corruptedMessage, const QString& corruptedCaption,
                            const QString& nothingMessage, const QString& nothingCaption) {
    using Status = SelectionResult::Status;
    switch (result.status) {
        case Status::Written:
            // The written file replaces the open one before the status line tells of it.
            host_.replaceOpenFile(target);
            if (SBfunkcje_) {
                // Appended to panel 1's current text after two spaces, so earlier text there
                // stays.
                SBfunkcje_->setPanelText(1, SBfunkcje_->panelText(1) + QStringLiteral("  ") +
                                                writtenText(target, result.count));
            }
            return;
        case Status::NothingFound:
            message(nothingMessage, nothingCaption, int(Prompts::Icon::Information));
            return;
        case Status::Corrupted:
            message(corruptedMessage, corruptedCaption, int(Prompts::Icon::Warning));
            return;
        case Status::Refused: {
            const ArchiveFile* file = host_.openFile();
            // The message names the file still open, or an empty name when none is open.
            message(SelectionFrame::refusalMessage(file ? file->name : QString()),
                    QStringLiteral("FILE ERROR !!!"), int(Prompts::Icon::Error));
            return;
        }
        // An unreadable source and a failed write share one message, which gives the target and
        // the result's error text.
        case Status::Unreadable:
        case Status::WriteFailed:
            message(QStringLiteral("Data cannot be written to file:\n") + target +
                        QStringLiteral("\n") + result.error,
                    QStringLiteral("FILE ERROR !!!"), int(Prompts::Icon::Error));
            return;
    }
}

}  // namespace k417
