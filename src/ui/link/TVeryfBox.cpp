/*
 * A modal dialog that runs a ConfirmationWait and shows its progress and outcome. The wait starts
 * from the event loop once the dialog is first shown, moves a pie gauge and a seconds label with
 * each callback, and at the end shows the result text and an OK button; until then the dialog
 * cannot be closed or escaped.
 */
#include "link/TVeryfBox.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "link/ConfirmationWait.h"
#include "shell/Form.h"
#include "shell/PieGauge.h"

namespace k417 {

TVeryfBox::TVeryfBox(const QString& functionName, ConfirmationWait& wait, QWidget* parent)
    : QDialog(parent), wait_(wait) {
    setObjectName(QStringLiteral("TVeryfBox"));
    setWindowTitle(QStringLiteral("Device confirmation"));
    setModal(true);
    // No close button: the window closes through "OK" once the result is there.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(this);
    QLabel* function = Form::label(this, functionName, QStringLiteral("Lfunkcja"), true);
    function->setAlignment(Qt::AlignCenter);
    layout->addWidget(function);
    for (const QString& text : {QStringLiteral("Wait for confirmation from device..."),
                                QStringLiteral("(it will take from few to 60 seconds)")}) {
        QLabel* l = Form::label(this, text);
        l->setAlignment(Qt::AlignCenter);
        layout->addWidget(l);
    }
    auto* dial = new QGridLayout;
    // The gauge spans kMaxBusy steps; each callback of the wait adds one.
    gauge_ = new PieGauge(ConfirmationWait::kMaxBusy, this);
    gauge_->setObjectName(QStringLiteral("CG"));
    gauge_->setFixedSize(120, 120);
    dial->addWidget(gauge_, 0, 0, Qt::AlignCenter);
    seconds_ = Form::label(this, QStringLiteral("60s"), QStringLiteral("Lczas"), true);
    seconds_->setAlignment(Qt::AlignCenter);
    // Same grid cell as the gauge, so the seconds are drawn centred over the pie.
    dial->addWidget(seconds_, 0, 0, Qt::AlignCenter);
    layout->addLayout(dial);
    result_ = Form::label(this, QString(), QStringLiteral("Lkomun"), true);
    result_->setAlignment(Qt::AlignCenter);
    result_->setMinimumHeight(48);
    result_->hide();
    layout->addWidget(result_, 1);
    ok_ = Form::button(this, QStringLiteral("OK"), QStringLiteral("BOK"));
    ok_->hide();
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ok_);
    row->addStretch(1);
    layout->addLayout(row);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    setMinimumWidth(340);
}

// The wait is queued with a zero timer rather than run here, so the dialog appears first; started_
// keeps a later show from starting it again.
void TVeryfBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!started_) {
        started_ = true;
        QTimer::singleShot(0, this, &TVeryfBox::poll);
    }
}

// The wait's result becomes confirmed_; only after it returns are the result text, blue when
// confirmed and red otherwise, and the OK button shown.
void TVeryfBox::poll() {
    confirmed_ = wait_.run([this](int busy) {
        gauge_->addProgress(1);
        seconds_->setText(QString::number(busy) + QStringLiteral("s"));
    });
    finished_ = true;
    QPalette pal = result_->palette();
    pal.setColor(QPalette::WindowText, confirmed_ ? Qt::blue : Qt::red);
    result_->setPalette(pal);
    result_->setText(confirmed_ ? wait_.confirmedText() : ConfirmationWait::failureText());
    result_->show();
    ok_->show();
    ok_->setDefault(true);
    ok_->setFocus();
}

// Escape and other rejections do nothing until the wait has finished.
void TVeryfBox::reject() {
    if (finished_) {
        QDialog::reject();
    }
}

void TVeryfBox::closeEvent(QCloseEvent* event) {
    if (!finished_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

}  // namespace k417
