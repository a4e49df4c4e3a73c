/*
 * Builds the window that combines a second main archive with the open one. Its first group shows
 * the open file, its second group shows the file chosen to attach, and its third group sets
 * new-only or all records and starts the combination. BwybierzplikClick reads the heading of the
 * chosen file into attached_, which this widget owns, and colours the status by whether the format
 * codes match. BpolaczplikiClick needs both an open main file and attached_. It takes a Combiner
 * through a compatibility check, a length check, prepare, a save dialog and save. After a
 * successful save the saved file becomes the open file, the first group is refilled from it and
 * attached_ is dropped, so another file must be chosen before the next combination.
 */
#include "selection/TFRMplikpolacz.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "archive/CLSplik.h"
#include "archive/HeadingMessages.h"
#include "selection/CLSplik_dolacz.h"
#include "selection/Combiner.h"
#include "selection/SelectionFrame.h"
#include "selection/SelectionSource.h"
#include "selection/TimeSort.h"
#include "shell/Cp1250.h"
#include "shell/Form.h"
#include "shell/OpenFileHost.h"
#include "shell/ProgramFolder.h"
#include "shell/Prompts.h"
#include "shell/StatusBar.h"
#include "shell/ViewProgress.h"

namespace k417 {

namespace {

// Shared by the open dialog for the file to attach and the save dialog for the result.
const QString kFilter = QStringLiteral("Text files (*.txt);;All files (*.*)");

// Builds five rows whose edits are named with the suffix appended, "1" for the basic file and "2"
// for the attached one; for example "Eplik" + "2" gives "Eplik2". fillBasic, clearAttached and
// BwybierzplikClick find the edits by these names.
QGroupBox* fileGroup(QWidget* parent, const QString& title, const QString& suffix) {
    auto* group = new QGroupBox(title, parent);
    auto* grid = new QGridLayout(group);
    // Column 1 holds the edits and takes the spare width.
    grid->setColumnStretch(1, 1);
    Form::row(grid, 0, QStringLiteral("File:"), QStringLiteral("Eplik") + suffix, {});
    Form::row(grid, 1, QStringLiteral("Device name and version from which archive file comes:"),
              QStringLiteral("Empi") + suffix, {});
    Form::row(grid, 2, QStringLiteral("Device address:"), QStringLiteral("Eadres") + suffix, {});
    Form::row(grid, 3, QStringLiteral("Serial number:"), QStringLiteral("Enrser") + suffix, {});
    Form::row(grid, 4, QStringLiteral("Number of records in archive file:"),
              QStringLiteral("Erekd") + suffix, {});
    return group;
}

}  // namespace

TFRMplikpolacz::TFRMplikpolacz(OpenFileHost& host, QWidget* parent) : QWidget(parent), host_(host) {
    setObjectName(QStringLiteral("FRMplikpolacz"));
    auto* layout = new QVBoxLayout(this);
    QLabel* title = Form::label(this, QStringLiteral("Combine data files archive."),
                                QStringLiteral("Label1"), true);
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.25);
    title->setFont(big);
    layout->addWidget(title);
    layout->addWidget(fileGroup(this, QStringLiteral("Basic file (primary)"), QStringLiteral("1")));
    QGroupBox* attach =
        fileGroup(this, QStringLiteral("Select file to attach to basic file"), QStringLiteral("2"));
    QPushButton* choose = Form::button(attach, QStringLiteral("Open file to attach..."),
                                       QStringLiteral("Bwybierzplik"));
    // Row 5 lies below the five rows made by fileGroup; the cast relies on fileGroup having given
    // the group a QGridLayout.
    static_cast<QGridLayout*>(attach->layout())->addWidget(choose, 5, 1, Qt::AlignLeft);
    layout->addWidget(attach);

    auto* combine = new QGroupBox(QStringLiteral("Combining files"), this);
    auto* cl = new QVBoxLayout(combine);
    RBnew_ =
        new QRadioButton(QStringLiteral("Attach to basic file only newer records than the data "
                                        "records already stored in basic file."),
                         combine);
    RBnew_->setObjectName(QStringLiteral("RBnew"));
    // New-only is the default; Combiner only receives whether RBall_ is checked.
    RBnew_->setChecked(true);
    RBall_ = new QRadioButton(
        QStringLiteral("Attach to basic file all data records from selected file."), combine);
    RBall_->setObjectName(QStringLiteral("RBall"));
    cl->addWidget(RBnew_);
    cl->addWidget(RBall_);
    QPushButton* go =
        Form::button(combine, QStringLiteral("Combine files..."), QStringLiteral("Bpolaczpliki"));
    cl->addWidget(go, 0, Qt::AlignLeft);
    auto* progressRow = new QHBoxLayout;
    progressRow->addWidget(Form::label(combine, QStringLiteral("Operation progress:")));
    CGpostep_ = new QProgressBar(combine);
    CGpostep_->setObjectName(QStringLiteral("CGpostep"));
    CGpostep_->setValue(0);
    progressRow->addWidget(CGpostep_, 1);
    cl->addLayout(progressRow);
    layout->addWidget(combine);
    layout->addStretch(1);
    // Panel 0 keeps the fixed caption set next, and panel 1 carries every message this window
    // writes.
    SBstatus_ = new StatusBar(QStringLiteral("SBstatus"), {130, 0}, this);
    SBstatus_->setPanelText(0, QStringLiteral(" Operation status "));
    layout->addWidget(SBstatus_);

    connect(choose, &QPushButton::clicked, this, &TFRMplikpolacz::BwybierzplikClick);
    connect(go, &QPushButton::clicked, this, &TFRMplikpolacz::BpolaczplikiClick);
    // Filled once here and again only after a successful combination.
    fillBasic();
}

TFRMplikpolacz::~TFRMplikpolacz() = default;

QLineEdit* TFRMplikpolacz::edit(const QString& name) const {
    return findChild<QLineEdit*>(name);
}

// Leaves the fields untouched when no file is open or the open file is not of the main kind.
void TFRMplikpolacz::fillBasic() {
    const ArchiveFile* file = host_.openFile();
    if (!file || file->kind() != FileKind::Main) {
        return;
    }
    edit(QStringLiteral("Eplik1"))->setText(file->name);
    edit(QStringLiteral("Empi1"))->setText(Cp1250::decode(file->deviceName));
    edit(QStringLiteral("Eadres1"))->setText(Cp1250::decode(file->deviceAddress));
    edit(QStringLiteral("Enrser1"))->setText(Cp1250::decode(file->serialNumber));
    // The basic count comes from the file layout, while the attached count is read straight from
    // attached_->recordCount.
    edit(QStringLiteral("Erekd1"))->setText(QString::number(file->layout().recordCount));
}

// Used after a new choice and after a successful save, so the second group never shows a file that
// attached_ no longer holds.
void TFRMplikpolacz::clearAttached() {
    attached_.reset();
    for (const char* name : {"Eplik2", "Empi2", "Eadres2", "Enrser2", "Erekd2"}) {
        edit(QLatin1String(name))->clear();
    }
}

void TFRMplikpolacz::BwybierzplikClick() {
    const QString path =
        Prompts::instance().openFileName(this, QStringLiteral("Open file..."),
                                         ProgramFolder::path(), kFilter, QStringLiteral("txt"));
    // A cancelled dialog returns before anything changes, so the earlier attached file is kept.
    if (path.isEmpty()) {
        return;
    }
    // Status, progress and the earlier attached file are cleared before reading, so a failed
    // heading leaves no attached file and an idle status.
    SBstatus_->setPanelText(1, QString());
    SBstatus_->setColor(ViewProgress::colorOf(Progress::Tone::Idle));
    CGpostep_->setValue(0);
    clearAttached();
    // The heading is read through a local pointer; it moves into attached_ only when ReadHeading
    // returns 0, and any other code is shown through HeadingMessages for the main kind.
    auto file = std::make_unique<CLSplik_dolacz>(path);
    const int code = file->ReadHeading();
    if (code != 0) {
        Prompts::instance().message(this, HeadingMessages::message(FileKind::Main, code),
                                    HeadingMessages::caption(FileKind::Main), Prompts::Icon::Error,
                                    Prompts::Ok, Prompts::Ok);
        return;
    }
    attached_ = std::move(file);
    edit(QStringLiteral("Eplik2"))->setText(attached_->name);
    edit(QStringLiteral("Empi2"))->setText(Cp1250::decode(attached_->deviceName));
    edit(QStringLiteral("Eadres2"))->setText(Cp1250::decode(attached_->deviceAddress));
    edit(QStringLiteral("Enrser2"))->setText(Cp1250::decode(attached_->serialNumber));
    edit(QStringLiteral("Erekd2"))->setText(QString::number(attached_->recordCount));
    const ArchiveFile* basic = host_.openFile();
    // Only the format codes are compared, and the answer is false when nothing is open; this sets
    // only the status text and colour, because BpolaczplikiClick asks Combiner again.
    const bool compatible = basic && attached_->formatCode == basic->formatCode;
    SBstatus_->setPanelText(1, compatible
                                   ? QStringLiteral("Selected file is OK and can be attached "
                                                    "to basic data file. Press key COMBINE "
                                                    "FILES...")
                                   : QStringLiteral("Selected file is not compatible with "
                                                    "basic data file."));
    SBstatus_->setColor(
        ViewProgress::colorOf(compatible ? Progress::Tone::Done : Progress::Tone::Failed));
}

// The checks run in order: an open main file, a chosen file, compatibility, equal length, then
// prepare; each failure returns before anything is written.
void TFRMplikpolacz::BpolaczplikiClick() {
    Prompts& prompts = Prompts::instance();
    ArchiveFile* open = host_.openFile();
    if (!open || open->kind() != FileKind::Main) {
        prompts.plain(this, QStringLiteral("There is no data file open.\nOpen file and then start "
                                           "function."));
        return;
    }
    if (!attached_) {
        prompts.plain(this, QStringLiteral("There is no selected file to combine.\nOpen file to "
                                           "attach and then start combine function."));
        return;
    }
    // The open file is wrapped as a SelectionSource, the same kind of input the selection panels
    // use.
    SelectionSource basic;
    SelectionSource::from(*open, basic);
    Combiner combiner(basic, *attached_, RBall_->isChecked(), ProgramFolder::path());
    // Because of the short-circuit, the prompt appears only for incompatible files; answering Ok
    // goes on anyway, while any other answer stops.
    if (!combiner.compatible() &&
        prompts.message(this, Combiner::incompatibleMessage(), Combiner::incompatibleCaption(),
                        Prompts::Icon::Warning, Prompts::Ok | Prompts::Cancel,
                        Prompts::Ok) != Prompts::Ok) {
        return;
    }
    // Unlike incompatibility, a length mismatch cannot be overridden.
    if (!combiner.sameLength()) {
        prompts.message(this, Combiner::lengthMessage(), Combiner::incompatibleCaption(),
                        Prompts::Icon::Error, Prompts::Ok, Prompts::Ok);
        return;
    }
    // One progress view on CGpostep_ and SBstatus_ serves both prepare and save.
    ViewProgress progress(CGpostep_, SBstatus_);
    // Only Done goes on to the save dialog; NothingToAdd returns without a prompt.
    switch (combiner.prepare(progress)) {
        case Combiner::Step::Done:
            break;
        case Combiner::Step::Corrupted:
            prompts.message(this, TimeSort::corruptedMessage(), TimeSort::corruptedCaption(),
                            Prompts::Icon::Warning, Prompts::Ok, Prompts::Ok);
            return;
        case Combiner::Step::AttachedCorrupted:
            prompts.message(this, Combiner::attachedCorruptedMessage(),
                            TimeSort::corruptedCaption(), Prompts::Icon::Warning, Prompts::Ok,
                            Prompts::Ok);
            return;
        case Combiner::Step::NothingToAdd:
            return;
        case Combiner::Step::Failed:
            prompts.message(this, combiner.error(), QStringLiteral("FILE ERROR !!!"),
                            Prompts::Icon::Error, Prompts::Ok, Prompts::Ok);
            return;
    }
    const QString target =
        prompts.saveFileName(this, QStringLiteral("Save file..."), ProgramFolder::path(), kFilter,
                             QStringLiteral("txt"), true);
    // Every return after a Done prepare, except the successful one, calls combiner.cleanup()
    // first.
    if (target.isEmpty()) {
        combiner.cleanup();
        SBstatus_->setPanelText(1, QString());
        SBstatus_->setColor(ViewProgress::colorOf(Progress::Tone::Idle));
        return;
    }
    // When Combiner refuses the target, the message is built from the attached file's name.
    if (!combiner.allowsTarget(target)) {
        combiner.cleanup();
        prompts.message(this, SelectionFrame::refusalMessage(attached_->name),
                        QStringLiteral("FILE ERROR !!!"), Prompts::Icon::Error, Prompts::Ok,
                        Prompts::Ok);
        return;
    }
    QString error;
    if (!combiner.save(target, progress, &error)) {
        combiner.cleanup();
        prompts.writeFailed(this, target, error, QStringLiteral("FILE ERROR !!!"));
        return;
    }
    // Panel 1 is read before the open file is replaced, so the text left by the save is kept for
    // the line below.
    const QString status = SBstatus_->panelText(1);
    // fillBasic runs after this, so it reads the newly opened target rather than the old basic
    // file.
    host_.replaceOpenFile(target);
    fillBasic();
    clearAttached();
    // The combining's own text, then where the records went.
    SBstatus_->setPanelText(1, status + QStringLiteral(" File: ") +
                                   QFileInfo(target).absoluteFilePath() +
                                   QStringLiteral(", now the open file."));
}

}  // namespace k417
