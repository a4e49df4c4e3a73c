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
    // Nothing else may start while the answers are awaited (the menu goes as well); the
    // fields and the coloured status stay readable meanwhile.
    HeldForRequest held(*this);
    Prompts& prompts = Prompts::instance();
    const ArchiveStatus::Result r = ArchiveStatus::read(
        *link, progress,
        [&](const ArchiveStatus::Unexpected& u) {
            return prompts.message(this, u.message(), u.caption(), Prompts::Icon::Warning,
                                   Prompts::Yes | Prompts::No, Prompts::Yes) == Prompts::Yes;
        },
        [this](int field, const QString& value) {
            // Each field as its answer comes, so a question after a later request has the
            // earlier answers to look at.
            if (field >= 0 && field < edits_.size()) {
                edits_[field]->setText(value);
            }
        });
    held.end();
    if (r.linkFailed) {
        RequestFailureView::show(this, r.failure, progress);
    }
}

}  // namespace k417
