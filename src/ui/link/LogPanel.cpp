/*
 * Reads one of two device registers, chosen by the kind, into a file the user picks. The
 * constructor lays out the kind's texts, Start and Stop buttons and a counter and progress row.
 * Start clears the counter, asks for a target file and lets readIntoFile run LogRead::read, which
 * reports each new record count back into the counter. setReading swaps which button is enabled
 * and begins or ends the run, and Stop only asks for a stop.
 */
#include "link/LogPanel.h"
#include "archive/CodeLetters.h"
#include "link/DeviceReadFile.h"

#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "link/AttemptLog.h"
#include "link/RequestFailureView.h"
#include "shell/Form.h"
#include "shell/Prompts.h"
#include "shell/StatusBar.h"

namespace k417 {

// kind selects both the texts shown here and, in BSTrjzdClick, the kind of target file asked for.
LogPanel::LogPanel(LogRead::Kind kind, const QString& name, const QString& section,
                   OpenFileHost* host, QWidget* parent)
    : DevicePanel(section, host, parent), kind_(kind) {
    setObjectName(name);
    const LogRead::Texts& t = LogRead::texts(kind);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Form::label(this, t.title, QString(), true));
    layout->addWidget(Form::label(this, t.lastEntries));
    layout->addWidget(
        Form::label(this, QStringLiteral("Data come from device register, not from MMC card.")));
    auto* grid = new QGridLayout;
    BSTrjzd_ = Form::button(this, QStringLiteral("Start reading"), QStringLiteral("BSTrjzd"));
    BSPrjzd_ = Form::button(this, QStringLiteral("Stop reading"), QStringLiteral("BSPrjzd"));
    // Stop stays disabled until a read runs; setReading then keeps the two buttons opposite.
    BSPrjzd_->setEnabled(false);
    grid->addWidget(BSTrjzd_, 0, 0);
    grid->addWidget(BSPrjzd_, 0, 1);
    // ELR_ and CGA_ are handed over to receive the counter field and the progress bar placed in
    // grid row 1.
    addReadRows(grid, 1, this, t.counterLabel, QStringLiteral("Reading progress"), ELR_, CGA_);
    layout->addLayout(grid);
    layout->addStretch(1);
    addStatusBar();
    connect(BSTrjzd_, &QPushButton::clicked, this, &LogPanel::BSTrjzdClick);
    connect(BSPrjzd_, &QPushButton::clicked, this, &LogPanel::BSPrjzdClick);
}

void LogPanel::setReading(bool reading) {
    BSTrjzd_->setEnabled(!reading);
    BSPrjzd_->setEnabled(reading);
    reading ? beginRun() : endRun();
}

void LogPanel::BSTrjzdClick() {
    // Counter, progress and status are reset before the file dialog, so they are also cleared when
    // no file is chosen.
    ELR_->setText(QStringLiteral("0"));
    CGA_->setValue(0);
    status()->clearStep();
    // The Events kind asks for an events file; any other kind asks for an authorization file.
    const QString target =
        askTarget(kind_ == LogRead::Kind::Events ? FileKind::Events : FileKind::Auth,
                  QStringLiteral("Save selected data records to file"));
    if (target.isEmpty()) {
        return;
    }
    // progress and the captured lambdas live only for this call, so the whole read has to finish
    // inside readIntoFile.
    RunProgress progress(*this, CGA_);
    readIntoFile(target, QStringLiteral("Serial port COM opening error!"), progress,
                 [&](RSN485& link, QIODevice& file) {
                     return LogRead::read(link, kind_, CodeLetters::load(), file, progress,
                                          [this](qint64 n) { ELR_->setText(QString::number(n)); });
                 });
}

}  // namespace k417
