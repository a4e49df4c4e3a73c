/*
 * Base of the device read panels: it builds a serial link from its section's settings, holds its
 * controls and the host's main menu while a read runs, and reports how the read ended. A read
 * passes from readIntoFile to showRun. showRun shows a link or file failure only after the
 * controls return, and otherwise shows the end while they are still held. closeAfterRun and endRun
 * share the closing flag, so a panel closed mid-read is deleted only once the read has ended.
 */
#include "link/DevicePanel.h"

#include "link/DeviceReadFile.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

#include "link/AttemptLog.h"
#include "link/LinkSettings.h"
#include "link/RSN485.h"
#include "link/ReadOutcome.h"
#include "link/RequestFailureView.h"
#include "shell/Form.h"
#include "shell/IniFile.h"
#include "shell/OpenFileHost.h"
#include "shell/ProgramFolder.h"
#include "shell/Prompts.h"
#include "shell/RememberedSave.h"
#include "shell/StatusBar.h"

namespace k417 {

DevicePanel::DevicePanel(const QString& section, OpenFileHost* host, QWidget* parent)
    : QWidget(parent), section_(section), host_(host) {}

// Without a host, no user name is passed.
QString DevicePanel::askTarget(FileKind kind, const QString& title) {
    return RememberedSave::ask(this, host_ ? host_->loggedUser() : QString(), kind, title,
                               QStringLiteral("Text files (*.txt)"));
}

// Gives the host its menu back if the panel goes while marked as running.
DevicePanel::~DevicePanel() {
    endRun();
}

void DevicePanel::addStatusBar() {
    status_ = new StatusBar(QStringLiteral("SBfunkcje"), {130, 0}, this);
    status_->setPanelText(0, QStringLiteral("Operation status"));
    layout()->addWidget(status_);
}

void DevicePanel::addReadRows(QGridLayout* grid, int row, QWidget* parent,
                              const QString& counterLabel, const QString& gaugeLabel,
                              QLineEdit*& counter, QProgressBar*& gauge) {
    grid->addWidget(Form::label(parent, counterLabel), row, 0);
    counter = Form::field(parent, QStringLiteral("ELR"));
    counter->setText(QStringLiteral("0"));
    grid->addWidget(counter, row, 1);
    grid->addWidget(Form::label(parent, gaugeLabel), row + 1, 0);
    gauge = new QProgressBar(parent);
    gauge->setObjectName(QStringLiteral("CGA"));
    gauge->setRange(0, 1);
    gauge->setValue(0);
    grid->addWidget(gauge, row + 1, 1);
    grid->setColumnStretch(2, 1);
}

// The link settings are read from the configuration file on each call, so a read uses the settings
// saved last, together with the panel's pace.
std::unique_ptr<RSN485> DevicePanel::makeLink() const {
    auto link = std::make_unique<RSN485>(
        "K417", section_, LinkSettings::read(IniFile(ProgramFolder::configFile()), section_));
    link->pace = pace_;
    return link;
}

// For example, a 2048-byte file gives "Written to file:", a newline, its absolute path and " (2048
// bytes)"; the size is read when this is called.
QString DevicePanel::writtenText(const QString& target) {
    const QFileInfo written(target);
    return QStringLiteral("Written to file:\n") + written.absoluteFilePath() +
           QStringLiteral(" (") + QString::number(written.size()) + QStringLiteral(" bytes)");
}

// Completed shows a box only when the read gave an end message, and Incomplete always warns.
// Stopped shows no box and appends the partial-file text, on one line, to status panel 1. Failed
// shows the attempt log, followed by that text when there is any.
void DevicePanel::showEnd(const ReadOutcome& outcome, const QString& target) {
    if (closing_) {
        return;  // closed while it read: nobody to tell
    }
    Prompts& prompts = Prompts::instance();
    const QString part = DeviceReadFile::partMessage(outcome, target);
    switch (outcome.status) {
        case ReadOutcome::Status::Completed:
            if (!outcome.endMessage.isEmpty()) {
                prompts.message(
                    this, outcome.endMessage + QStringLiteral("\n\n") + writtenText(target),
                    outcome.endCaption, Prompts::Icon::Information, Prompts::Ok, Prompts::Ok);
            }
            break;
        case ReadOutcome::Status::Incomplete:
            prompts.message(this, outcome.endMessage + QStringLiteral("\n\n") + writtenText(target),
                            outcome.endCaption, Prompts::Icon::Warning, Prompts::Ok, Prompts::Ok);
            break;
        case ReadOutcome::Status::Stopped:
            if (!part.isEmpty()) {
                status()->setPanelText(
                    1, status()->panelText(1) + QStringLiteral("  ") +
                           QString(part).replace(QLatin1Char('\n'), QLatin1Char(' ')));
            }
            break;
        case ReadOutcome::Status::WriteFailed:
            prompts.writeFailed(this, target, outcome.error, QStringLiteral("FILE ERROR !!!"));
            break;
        case ReadOutcome::Status::Failed:
            prompts.message(
                this, part.isEmpty() ? outcome.log : outcome.log + QStringLiteral("\n\n") + part,
                AttemptLog::caption(), Prompts::Icon::Error, Prompts::Ok, Prompts::Ok);
            break;
    }
}

void DevicePanel::showRun(const DeviceFileRun::End& run, const ReadOutcome& outcome,
                          const QString& target, Progress& progress) {
    switch (run.stage) {
        case DeviceFileRun::Stage::LinkFailed:
            setReading(false);
            RequestFailureView::show(this, run.failure, progress);
            return;
        case DeviceFileRun::Stage::FileFailed:
            setReading(false);
            // A panel closed during the read shows no box.
            if (!closing_) {
                Prompts::instance().writeFailed(this, target, run.fileError,
                                                QStringLiteral("FILE ERROR !!!"));
            }
            return;
        case DeviceFileRun::Stage::Read:
            break;
    }
    // The end's message comes while the read's state still shows; then the controls return.
    struct Restore {
        DevicePanel* panel;
        ~Restore() { panel->setReading(false); }
    } restore{this};
    showEnd(outcome, target);
}

// Only controls enabled at hold time are recorded, so a control already disabled stays disabled on
// release, and a recorded control deleted meanwhile is skipped. Labels, the status bar and
// read-only fields are never disabled.
void DevicePanel::holdControls(bool hold) {
    if (!hold) {
        for (const QPointer<QWidget>& w : held_) {
            if (w) {
                w->setEnabled(true);
            }
        }
        held_.clear();
        return;
    }
    for (QWidget* w : findChildren<QWidget*>()) {
        const auto* edit = qobject_cast<QLineEdit*>(w);
        const bool acts = qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                          qobject_cast<QComboBox*>(w) || (edit && !edit->isReadOnly());
        if (acts && w->isEnabled()) {
            w->setEnabled(false);
            held_ << w;
        }
    }
}

void DevicePanel::beginRun() {
    stopRequested_ = false;
    running_ = true;
    if (host_) {
        host_->showMenu(false);
    }
}

void DevicePanel::endRun() {
    // running_ makes the menu come back only after beginRun removed it, so calling this twice, or
    // from the destructor, does no harm.
    if (running_ && host_) {
        host_->showMenu(true);
    }
    running_ = false;
    if (closing_) {
        // Gone when the read's handler has returned to the main event loop.
        deleteLater();
    }
}

// An idle panel is deleted at once. Otherwise it only asks the read to stop and leaves the window,
// and endRun deletes it later through the closing flag.
void DevicePanel::closeAfterRun() {
    if (!running_) {
        delete this;
        return;
    }
    closing_ = true;
    requestStop();
    hide();
    setParent(nullptr);  // out of the window, which may go before the read ends
}

}  // namespace k417
