#include "link/TRS485archstat.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "link/ArchiveStatus.h"
#include "link/RequestFailureView.h"
#include "shell/Form.h"
#include "shell/Prompts.h"

namespace k417 {

TRS485archstat::TRS485archstat(const QString& section, OpenFileHost* host, QWidget* parent)
    : DevicePanel(section, host, parent) {
    setObjectName(QStringLiteral("TRS485archstat"));
    auto* layout = new QVBoxLayout(this);
    auto* button = Form::button(
        this, QStringLiteral("Reading status and information about card and archive file"),
        QStringLiteral("Binformacje"));
    auto* top = new QHBoxLayout;
    top->addWidget(button);
    top->addStretch(1);
    layout->addLayout(top);
    auto* grid = new QGridLayout;
    int row = 0;
    for (const auto& [name, label] : ArchiveStatus::fields()) {
        edits_ << Form::row(grid, row++, label, name, QString());
        edits_.last()->setMinimumWidth(200);
    }
    grid->setColumnStretch(2, 1);
    layout->addLayout(grid);
    layout->addStretch(1);
    addStatusBar();
    connect(button, &QPushButton::clicked, this, &TRS485archstat::BinformacjeClick);
}

void TRS485archstat::BinformacjeClick() {
    for (QLineEdit* e : edits_) {
        e->clear();
    }
    RunProgress progress(*this, nullptr);
    auto link = makeLink();
    // Nothing else may start (or close this panel) while the answers are awaited.
    setEnabled(false);
    beginRun();
    Prompts& prompts = Prompts::instance();
    const ArchiveStatus::Result r =
        ArchiveStatus::read(*link, progress, [&](const ArchiveStatus::Unexpected& u) {
            return prompts.message(this, u.message(), u.caption(), Prompts::Icon::Warning,
                                   Prompts::Yes | Prompts::No, Prompts::Yes) == Prompts::Yes;
        });
    endRun();
    setEnabled(true);
    for (int i = 0; i < edits_.size(); ++i) {
        edits_[i]->setText(r.values.value(i));
    }
    if (r.linkFailed) {
        RequestFailureView::show(this, r.failure, progress);
    }
}

}  // namespace k417
