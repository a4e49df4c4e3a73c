#include "link/LogPanel.h"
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
    BSPrjzd_->setEnabled(false);
    grid->addWidget(BSTrjzd_, 0, 0);
    grid->addWidget(BSPrjzd_, 0, 1);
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
    Prompts& prompts = Prompts::instance();
    ELR_->setText(QStringLiteral("0"));
    CGA_->setValue(0);
    status()->setPanelText(1, QString());
    const QString target =
        askTarget(kind_ == LogRead::Kind::Events ? FileKind::Events : FileKind::Auth,
                  QStringLiteral("Save selected data records to file"));
    if (target.isEmpty()) {
        return;
    }
    setReading(true);
    RunProgress progress(*this, CGA_);
    auto link = makeLink();
    RequestFailure failure;
    if (!RequestFailure::openLink(*link, progress, failure,
                                  QStringLiteral("Serial port COM opening error!"))) {
        setReading(false);
        RequestFailureView::show(this, failure, progress);
        return;
    }
    DeviceReadFile out(target);
    if (!out.open()) {
        setReading(false);
        prompts.writeFailed(this, target, out.errorString(), QStringLiteral("FILE ERROR !!!"));
        return;
    }
    LogRead::Result r = LogRead::read(*link, kind_, out.device(), progress,
                                      [this](qint64 n) { ELR_->setText(QString::number(n)); });
    out.finish(r);
    link.reset();
    // The end's message comes while the read's state still shows; then the controls return.
    struct Restore {
        LogPanel* panel;
        ~Restore() { panel->setReading(false); }
    } restore{this};
    showEnd(r, target);
}

}  // namespace k417
