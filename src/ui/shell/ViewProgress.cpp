#include "shell/ViewProgress.h"

#include <QCoreApplication>
#include <QPalette>
#include <QProgressBar>

#include "shell/StatusBar.h"

namespace k417 {

namespace {
constexpr int kPumpMs = 30;
}

ViewProgress::ViewProgress(QProgressBar* gauge, StatusBar* status)
    : gauge_(gauge), status_(status) {
    sincePump_.start();
}

QColor ViewProgress::colorOf(Tone tone) {
    switch (tone) {
        case Tone::Working:
            return QColor(Qt::yellow);
        case Tone::Done:
            return QColor(0x00, 0xFF, 0x00);  // lime
        case Tone::Failed:
            return QColor(Qt::red);
        case Tone::Idle:
            break;
    }
    return QPalette().color(QPalette::Button);
}

void ViewProgress::setRange(qint64 maximum) {
    maximum_ = maximum;
    scale_ = 1;
    while (maximum_ / scale_ > 1000000) {
        scale_ *= 10;
    }
    if (gauge_) {
        // A range of nothing would make the gauge a busy indicator for good: nothing to do
        // is shown as done.
        gauge_->setRange(0, qMax(1, static_cast<int>(maximum_ / scale_)));
    }
}

void ViewProgress::setValue(qint64 value) {
    value_ = value;
    if (value == 0 || value == maximum_) {
        showValue();  // the start and the end always show
    }
}

void ViewProgress::showValue() {
    if (gauge_ && maximum_ >= 0) {
        gauge_->setValue(maximum_ == 0 ? gauge_->maximum() : static_cast<int>(value_ / scale_));
    }
}

void ViewProgress::setStatus(const QString& text, Tone tone) {
    if (status_) {
        status_->setPanelText(1, text);
        status_->setColor(colorOf(tone));
    }
    showValue();  // a new step shows where the gauge stands, however quick the last one was
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    sincePump_.restart();
}

void ViewProgress::pump() {
    if (sincePump_.elapsed() < kPumpMs) {
        return;
    }
    showValue();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    sincePump_.restart();
}

}  // namespace k417
