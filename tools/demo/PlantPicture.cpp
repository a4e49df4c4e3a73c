/*
 * Draws a fixed 760 by 420 picture of one group with QPainter, all in the constructor, and keeps
 * the image. valuePlace and totalPlace reuse the same geometry through meterX and the constants,
 * so the boxes line up with the meters drawn along the pipe at y 150.
 */
#include "PlantPicture.h"

#include <QPainter>

namespace k417 {

namespace {

constexpr int kWidth = 760;
constexpr int kHeight = 420;
constexpr int kPipeY = 150;

// Spreads the meters over 500 pixels starting at x 110. With 4 values the step is 125, giving x
// 110, 235, 360 and 485; qMax keeps a count of 0 from dividing by zero.
int meterX(int i, int values) {
    return 110 + i * ((kWidth - 260) / qMax(1, values));
}

}  // namespace

PlantPicture::PlantPicture(QChar group, int values)
    : image_(kWidth, kHeight, QImage::Format_RGB32), values_(values) {
    // A new QImage holds undefined pixels, so it is filled with the background before anything is
    // painted.
    image_.fill(QColor(236, 242, 248));
    QPainter p(&image_);
    p.setRenderHint(QPainter::Antialiasing);
    // Title.
    QFont title = p.font();
    title.setPointSize(14);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(40, 60, 90));
    p.drawText(QRect(0, 6, kWidth, 30), Qt::AlignCenter, QStringLiteral("System ") + group);
    // The pipe from the inlet to the tank.
    p.setPen(QPen(QColor(120, 130, 140), 14, Qt::SolidLine, Qt::FlatCap));
    // The pipe ends at x 610, where the tank rectangle begins.
    p.drawLine(20, kPipeY, kWidth - 150, kPipeY);
    p.setPen(QPen(QColor(170, 180, 190), 6, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(20, kPipeY - 2, kWidth - 150, kPipeY - 2);
    // Flow arrow at the inlet.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 120, 200));
    p.drawPolygon(QPolygonF{QPointF(30, kPipeY - 26), QPointF(62, kPipeY - 26),
                            QPointF(62, kPipeY - 34), QPointF(80, kPipeY - 20),
                            QPointF(62, kPipeY - 6), QPointF(62, kPipeY - 14),
                            QPointF(30, kPipeY - 14)});
    // One meter per process value.
    for (int i = 0; i < values_; ++i) {
        const int x = meterX(i, values_);
        p.setPen(QPen(QColor(50, 60, 70), 2));
        p.setBrush(QColor(255, 255, 255));
        p.drawEllipse(QPoint(x, kPipeY), 22, 22);
        p.setPen(QPen(QColor(200, 60, 40), 3));
        p.drawLine(x, kPipeY, x + 12, kPipeY - 12);
        p.setPen(QPen(QColor(50, 60, 70), 2));
        p.drawLine(x, kPipeY - 22, x, kPipeY - 40);
    }
    // The tank.
    const QRect tank(kWidth - 150, 70, 120, 220);
    p.setPen(QPen(QColor(50, 60, 70), 3));
    p.setBrush(QColor(210, 220, 230));
    p.drawRoundedRect(tank, 16, 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 160, 220));
    // The water inset runs from y 160 down to 286, filling the lower part of the 70 to 290 tank.
    p.drawRoundedRect(tank.adjusted(4, 90, -4, -4), 12, 12);
    // The ground.
    p.setPen(QPen(QColor(150, 140, 120), 4));
    p.drawLine(0, kHeight - 30, kWidth, kHeight - 30);
}

QPoint PlantPicture::valuePlace(int i) const {
    // Even indices sit above the pipe at y 64 and odd ones below it at 184. For example, i=1 with
    // 4 values gives (235 − 60, 184) = (175, 184).
    return QPoint(meterX(i, values_) - 60, 64 + (i % 2) * 120);
}

QPoint PlantPicture::totalPlace(int i) const {
    // Four boxes per row, 140 apart, with rows 44 apart from y 300; i=5 gives (160, 344).
    return QPoint(20 + (i % 4) * 140, 300 + (i / 4) * 44);
}

}  // namespace k417
