/*
 * Draws a circle filled clockwise from twelve o'clock in proportion to value over maximum; maximum
 * is at least 1, so the division never fails, and value is kept between 0 and maximum.
 */
#include "shell/PieGauge.h"

#include <QPainter>

namespace k417 {

PieGauge::PieGauge(int maximum, QWidget* parent) : QWidget(parent), maximum_(qMax(1, maximum)) {
    setMinimumSize(80, 80);
}

void PieGauge::setValue(int value) {
    value_ = qBound(0, value, maximum_);
    update();
}

void PieGauge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int side = qMin(width(), height()) - 4;
    const QRectF circle((width() - side) / 2.0, (height() - side) / 2.0, side, side);
    p.setPen(QPen(palette().color(QPalette::WindowText), 1));
    p.setBrush(palette().color(QPalette::Base));
    p.drawEllipse(circle);
    // Clockwise from twelve o'clock, in sixteenths of a degree.
    const int span = -360 * 16 * value_ / maximum_;
    p.setBrush(palette().color(QPalette::Highlight));
    // A full gauge is drawn as a filled disc; an empty one draws no pie.
    if (value_ >= maximum_) {
        p.drawEllipse(circle);
    } else if (span != 0) {
        p.drawPie(circle, 90 * 16, span);
    }
}

}  // namespace k417
