/*
 * Builds the panel that lists the sizes of three files on the device's card and copies one of them
 * into a file on the PC. BPplikiClick asks the device for the sizes and enables a radio button for
 * each non-empty file, and the Start button if any is non-empty; BSTarchClick takes the checked
 * non-empty file, asks for a target file and reads that many bytes into it through readIntoFile.
 * The stored sizes_ are shared by both and by setReading, which locks the controls while a read
 * runs.
 */
#include "link/TRS485plik.h"
#include "link/DeviceReadFile.h"

#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "link/AttemptLog.h"
#include "link/RequestFailureView.h"
#include "shell/Form.h"
#include "shell/Prompts.h"
#include "shell/StatusBar.h"

namespace k417 {

TRS485plik::TRS485plik(const QString& section, OpenFileHost* host, QWidget* parent)
    : DevicePanel(section, host, parent) {
    setObjectName(QStringLiteral("TRS485plik"));
    auto* layout = new QVBoxLayout(this);
    for (const char* line :
         {"Reading file procedure (event log file, autorization log file, hourly archive file):",
          "1. Read information about other files created on card (file size).",
          "2. Select available file from card to read.", "3. Start reading file."}) {
        layout->addWidget(Form::label(this, QLatin1String(line)));
    }
    BPpliki_ = Form::button(this, QStringLiteral("Read information about files"),
                            QStringLiteral("BPpliki"));
    auto* top = new QHBoxLayout;
    top->addWidget(BPpliki_);
    top->addStretch(1);
    layout->addLayout(top);

    auto* choose = new QGroupBox(
        QStringLiteral(" Select file to read from SD/MMC card (file size in bytes) "), this);
    auto* radios = new QVBoxLayout(choose);
    // Every radio starts disabled; only a successful size reading enables them.
    auto makeRadio = [&](const char* name, const char* text) {
        auto* r = new QRadioButton(QLatin1String(text), choose);
        r->setObjectName(QLatin1String(name));
        r->setEnabled(false);
        radios->addWidget(r);
        return r;
    };
    RBer_ = makeRadio("RBer", "event log file");
    RBvr_ = makeRadio("RBvr", "authorization log file");
    RBhta_ = makeRadio("RBhta", "hourly archive file");
    layout->addWidget(choose);

    auto* read = new QGroupBox(QStringLiteral(" Read file "), this);
    auto* grid = new QGridLayout(read);
    BSTarch_ = Form::button(read, QStringLiteral("Start reading"), QStringLiteral("BSTarch"));
    BSTarch_->setEnabled(false);
    BSParch_ = Form::button(read, QStringLiteral("Stop reading"), QStringLiteral("BSParch"));
    BSParch_->setEnabled(false);
    grid->addWidget(BSTarch_, 0, 0);
    grid->addWidget(BSParch_, 0, 1);
    // addReadRows fills ELR_ and CGA_ with the written-bytes field and the gauge, placed from row
    // 1 under the two buttons.
    addReadRows(grid, 1, read, QStringLiteral("Size of read and save data from device:"),
                QStringLiteral("Progress of reading file"), ELR_, CGA_);
    layout->addWidget(read);
    layout->addStretch(1);
    addStatusBar();

    connect(BPpliki_, &QPushButton::clicked, this, &TRS485plik::BPplikiClick);
    connect(BSTarch_, &QPushButton::clicked, this, &TRS485plik::BSTarchClick);
    connect(BSParch_, &QPushButton::clicked, this, &TRS485plik::BSParchClick);
}

// Maps a file kind to its radio button; a value outside the three kinds gives null.
QRadioButton* TRS485plik::radio(CardFileRead::Kind kind) const {
    switch (kind) {
        case CardFileRead::Kind::Events:
            return RBer_;
        case CardFileRead::Kind::Auth:
            return RBvr_;
        case CardFileRead::Kind::Hourly:
            return RBhta_;
    }
    return nullptr;
}

// Reads the three file sizes. Each failure returns early with its message and leaves sizes_ and
// the radios as they were; only a Read status replaces them.
void TRS485plik::BPplikiClick() {
    RunProgress progress(*this, CGA_);
    auto link = makeLink();
    // Nothing else may start while the answer is awaited; the status stays readable.
    HeldForRequest held(*this);
    const CardFileRead::SizesResult r = CardFileRead::readSizes(*link, progress);
    held.end();
    Prompts& prompts = Prompts::instance();
    switch (r.status) {
        case CardFileRead::SizesStatus::LinkFailed:
            RequestFailureView::show(this, r.failure, progress);
            return;
        case CardFileRead::SizesStatus::StateCode:
            prompts.message(this, CardFileRead::stateMessage(r.entry), CardFileRead::stateCaption(),
                            Prompts::Icon::Warning, Prompts::Ok, Prompts::Ok);
            return;
        case CardFileRead::SizesStatus::Invalid:
            prompts.message(this, CardFileRead::invalidMessage(), CardFileRead::invalidCaption(),
                            Prompts::Icon::Warning, Prompts::Ok, Prompts::Ok);
            return;
        case CardFileRead::SizesStatus::Read:
            break;
    }
    sizes_ = r.sizes;
    bool any = false;
    const QString texts[] = {QStringLiteral("event log file (%1)"),
                             QStringLiteral("authorization log file (%1)"),
                             QStringLiteral("hourly archive file (%1)")};
    // The loop casts 0, 1 and 2 to Kind in the order Events, Auth, Hourly, matching the label
    // texts. Example: sizes 0, 2048 and 0 label the second radio "authorization log file (2048)",
    // enable only it, and enable Start because one size is non-zero.
    for (int i = 0; i < 3; ++i) {
        const auto kind = static_cast<CardFileRead::Kind>(i);
        radio(kind)->setText(texts[i].arg(sizes_.of(kind)));
        radio(kind)->setEnabled(sizes_.of(kind) != 0);
        any = any || sizes_.of(kind) != 0;
    }
    BSTarch_->setEnabled(any);
}

// While reading, only Stop works; afterwards each radio is re-enabled only if its stored size is
// non-zero, while Start and the size button come back whatever the sizes.
void TRS485plik::setReading(bool reading) {
    BSTarch_->setEnabled(!reading);
    BSParch_->setEnabled(reading);
    BPpliki_->setEnabled(!reading);
    for (QRadioButton* r : {RBer_, RBvr_, RBhta_}) {
        r->setEnabled(!reading &&
                      sizes_.of(static_cast<CardFileRead::Kind>(r == RBer_   ? 0
                                                                : r == RBvr_ ? 1
                                                                             : 2)) != 0);
    }
    reading ? beginRun() : endRun();
}

// Starts a read of the checked file. The written count, the gauge and the status step are cleared
// first, so they show zero even when no file is chosen or the target dialog is cancelled.
void TRS485plik::BSTarchClick() {
    Prompts& prompts = Prompts::instance();
    ELR_->setText(QStringLiteral("0"));
    CGA_->setValue(0);
    status()->clearStep();
    int chosen = -1;
    // A checked radio whose stored size is zero is not taken.
    for (int i = 0; i < 3; ++i) {
        const auto kind = static_cast<CardFileRead::Kind>(i);
        if (radio(kind)->isChecked() && sizes_.of(kind) != 0) {
            chosen = i;
        }
    }
    if (chosen < 0) {
        prompts.message(this, QStringLiteral("Select file to open\nand start reading.\n"),
                        QStringLiteral("FILE NOT SELECTED !!!"), Prompts::Icon::Warning,
                        Prompts::Ok, Prompts::Ok);
        status()->setPanelText(1, QStringLiteral("NO FILE SELECTED TO OPEN"));
        status()->setColor(ViewProgress::colorOf(Progress::Tone::Idle));
        return;
    }
    const auto kind = static_cast<CardFileRead::Kind>(chosen);
    const QString target = askTarget(kind == CardFileRead::Kind::Events ? FileKind::Events
                                     : kind == CardFileRead::Kind::Auth ? FileKind::Auth
                                                                        : FileKind::Hourly,
                                     QStringLiteral("Save selected data records to file"));
    // An empty target means the file dialog was cancelled; nothing is read.
    if (target.isEmpty()) {
        return;
    }
    // ELR follows the bytes written, chunk by chunk.
    struct ChunkProgress : RunProgress {
        // A progress that also writes each value into ELR, so the written count follows the gauge
        // during the read.
        ChunkProgress(DevicePanel& panel, QProgressBar* gauge, QLineEdit* written)
            : RunProgress(panel, gauge), written_(written) {}
        void setValue(qint64 value) override {
            RunProgress::setValue(value);
            written_->setText(QString::number(value));
        }
        QLineEdit* written_;
    } progress(*this, CGA_, ELR_);
    // The read asks for exactly the stored size of the chosen file; ELR is then set once more from
    // the result's written count, so it ends on the bytes actually written rather than the last
    // progress value.
    readIntoFile(target, CardFileRead::portStatus(), progress, [&](RSN485& link, QIODevice& file) {
        CardFileRead::Result r = CardFileRead::read(link, kind, sizes_.of(kind), file, progress);
        ELR_->setText(QString::number(r.written));
        return r;
    });
}

}  // namespace k417
