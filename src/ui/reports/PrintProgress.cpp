#include "reports/PrintProgress.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

namespace k417 {

namespace {
constexpr int kPumpMs = 50;
}

PrintProgress::PrintProgress(QProgressBar* gauge, QLabel* label) : gauge_(gauge), label_(label) {}

QString PrintProgress::text(qint64 page, qint64 pages) {
    return QStringLiteral("Printing page ") + QString::number(page) + QStringLiteral(" from ") +
           QString::number(pages);
}

void PrintProgress::setRange(qint64 maximum) {
    maximum_ = maximum;
    if (gauge_) {
        gauge_->setRange(0, int(qMin<qint64>(maximum, INT_MAX)));
    }
}

void PrintProgress::setValue(qint64 value) {
    value_ = value;
    if (value == 0 || value == maximum_) {
        show();
    }
}

void PrintProgress::show() {
    if (gauge_) {
        gauge_->setValue(int(qMin<qint64>(value_, INT_MAX)));
    }
    if (label_) {
        label_->setText(text(value_, maximum_));
    }
}

void PrintProgress::pump() {
    // The first page shows at once; after that the window is looked after every ~50 ms,
    // user input included, so that Cancel is heard.
    if (sincePump_.isValid() && sincePump_.elapsed() < kPumpMs) {
        return;
    }
    show();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    sincePump_.restart();
}

}  // namespace k417
