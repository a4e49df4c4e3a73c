/*
 * Paints a small device front at fixed pixel positions: a rounded grey body, a green screen
 * labelled K417 over the left 60% of it, and a column of three round lamps to its right, with only
 * the top lamp lit green.
 */
#include "shell/DeviceLogo.h"

#include <QPainter>

namespace k417 {

DeviceLogo::DeviceLogo(QWidget* parent) : QWidget(parent) {
    // The size is pinned to sizeHint (120 by 72), so the body rectangle is always 112 by 64.
    setFixedSize(sizeHint());
}

void DeviceLogo::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body(4, 4, width() - 8, height() - 8);
    p.setPen(QPen(QColor(60, 60, 60), 2));
    p.setBrush(QColor(215, 220, 226));
    p.drawRoundedRect(body, 6, 6);
    const QRectF screen(body.left() + 10, body.top() + 10, body.width() * 0.6, body.height() - 20);
    p.setBrush(QColor(40, 90, 60));
    p.drawRect(screen);
    p.setPen(QColor(170, 255, 190));
    QFont f = font();
    f.setBold(true);
    f.setPixelSize(13);
    p.setFont(f);
    p.drawText(screen, Qt::AlignCenter, QStringLiteral("K417"));
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        p.setBrush(i == 0 ? QColor(0, 160, 0) : QColor(120, 120, 120));
        // Lamp centres sit 14 px apart down the screen's right side, starting 6 px below its top.
        p.drawEllipse(QPointF(screen.right() + 14, screen.top() + 6 + i * 14), 4, 4);
    }
}

}  // namespace k417
