/*
 * Draws a selection mode as a horizontal arrowed axis, with the MIN and MAX borders at one and two
 * thirds of its length. The part of the axis the mode takes is shaded in orange, and the
 * constructor fixes the widget at its 180 by 70 size hint.
 */
#include "selection/ModePicture.h"

#include <QPainter>

namespace k417 {

ModePicture::ModePicture(ValueSelection::Mode mode, QWidget* parent)
    : QWidget(parent), mode_(mode) {
    setFixedSize(sizeHint());
}

void ModePicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int y = 34;
    const int left = 10;
    const int right = width() - 10;
    // Example: at width 180, left is 10 and right is 170, so MIN sits at 63 and MAX at 116.
    const int min = left + (right - left) / 3;
    const int max = left + 2 * (right - left) / 3;
    const QColor shade(255, 200, 0);
    auto band = [&](int from, int to) { p.fillRect(from, y - 10, to - from, 20, shade); };
    switch (mode_) {
        case ValueSelection::Mode::Min:
            band(left, min);
            break;
        case ValueSelection::Mode::MinMax:
            band(min, max);
            break;
        // The two bands outside the borders leave the middle unshaded.
        case ValueSelection::Mode::OutsideMinMax:
            band(left, min);
            band(max, right);
            break;
        case ValueSelection::Mode::Max:
            band(max, right);
            break;
    }
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(left, y, right, y);
    p.drawLine(right - 6, y - 4, right, y);
    p.drawLine(right - 6, y + 4, right, y);
    QFont f = font();
    f.setPixelSize(11);
    p.setFont(f);
    // A border and its label are drawn only when the mode uses that border.
    if (ValueSelection::hasLower(mode_)) {
        p.drawLine(min, y - 14, min, y + 14);
        p.drawText(min - 15, y + 30, QStringLiteral("MIN"));
    }
    if (ValueSelection::hasUpper(mode_)) {
        p.drawLine(max, y - 14, max, y + 14);
        p.drawText(max - 15, y + 30, QStringLiteral("MAX"));
    }
}

}  // namespace k417
