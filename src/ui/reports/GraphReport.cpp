/*
 * Builds the one-page landscape graph print. The constructor records the window's chart into a
 * picture sized to the room left between the header lines and the legend. paint then draws the
 * header texts, replays that picture and lists the legend below it. chartArea depends on
 * legendHeight, and legend_ is set in the member initializers before the body records the chart.
 * The window's grid pens are changed only while recording and are put back afterwards.
 */
#include "reports/GraphReport.h"

#include <qcustomplot.h>

#include <QPageSize>
#include <QPainter>

namespace k417 {

GraphReport::GraphReport(QCustomPlot& chart, QList<LegendLine> legend, Texts texts)
    : legend_(std::move(legend)), texts_(std::move(texts)) {
    // The picture is recorded at the final area's size, so legend_ must already hold its lines,
    // because legendHeight (20 plus 16 per line) shrinks this area.
    const QRectF area = chartArea();
    // The thinnest grid lines on paper; the window's chart keeps its own.
    QList<QPair<QCPGrid*, QPen>> grids;
    // Each axis grid's pen is kept, then given width 0, which QPen draws as a cosmetic one-pixel
    // line on any device.
    for (QCPAxis* axis : {chart.xAxis, chart.yAxis}) {
        QPen thin = axis->grid()->pen();
        grids.append({axis->grid(), thin});
        thin.setWidth(0);
        axis->grid()->setPen(thin);
    }
    // The chart draws itself into chart_ at the area's size; e.g. with a three-line legend the
    // height is the printable height minus 53 minus 68.
    QCPPainter painter(&chart_);
    chart.toPainter(&painter, int(area.width()), int(area.height()));
    painter.end();
    // Puts the kept pens back, so the window's chart looks as it did before the report was built.
    for (const auto& [grid, pen] : grids) {
        grid->setPen(pen);
    }
}

QPageLayout GraphReport::templateLayout() const {
    // A paper chosen in the printer settings replaces the size and orientation but keeps these
    // 9.91 mm margins (see pageLayout).
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                       QMarginsF(9.91, 9.91, 9.91, 9.91), QPageLayout::Millimeter);
}

QRectF GraphReport::chartArea() const {
    const QRectF area = printable();
    // E.g. a two-line legend has legendHeight 52, so the chart is the printable height minus 105,
    // starting 53 units below the printable top.
    return QRectF(area.left(), area.top() + kHeaderHeight, area.width(),
                  area.height() - kHeaderHeight - legendHeight());
}

void GraphReport::paint(QPainter& p, int) const {
    const QRectF area = printable();
    const double line = 16;
    p.setPen(Qt::black);
    p.setFont(font(10, true));
    p.drawText(QRectF(area.left(), area.top(), area.width(), line), Qt::AlignRight | Qt::AlignTop,
               QStringLiteral("Report date: ") + texts_.date);
    // The user shares the first line with the date: the user on the left half, the date aligned
    // right across the full width.
    p.drawText(QRectF(area.left(), area.top(), area.width() / 2, line), Qt::AlignLeft, texts_.user);
    p.setFont(font(10));
    p.drawText(QRectF(area.left(), area.top() + line, area.width(), line), Qt::AlignLeft,
               texts_.file);
    p.setFont(font(8));
    // The third line sits 2 units lower, so the header ends at 2*16+2+16 = 50, inside
    // kHeaderHeight 53.
    p.drawText(QRectF(area.left(), area.top() + 2 * line + 2, area.width(), line), Qt::AlignLeft,
               texts_.description);
    const QRectF chart = chartArea();
    // A picture replays itself scaled to the resolution of the device it is drawn on; the
    // painter is already in report units, so that scaling is taken back out.
    p.save();
    p.translate(chart.topLeft());
    // The scale is the picture's dpi over the device's dpi; without a device the picture is
    // replayed unscaled.
    if (p.device()) {
        p.scale(double(chart_.logicalDpiX()) / p.device()->logicalDpiX(),
                double(chart_.logicalDpiY()) / p.device()->logicalDpiY());
    }
    p.drawPicture(0, 0, chart_);
    p.restore();
    // The legend at the foot of the page.
    const double top = area.bottom() - legendHeight();
    p.setFont(font(10, true));
    p.setPen(Qt::black);
    p.drawText(QRectF(area.left(), top, 200, 18), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("LEGEND"));
    p.setFont(font(10));
    // Each line has a 50x10 swatch and a caption 56 units to its right, 16 units apart under the
    // LEGEND title, so n lines fit in the 20+16n of legendHeight.
    for (int n = 0; n < legend_.size(); ++n) {
        p.fillRect(QRectF(area.left(), top + n * 16 + 21, 50, 10), legend_[n].colour);
        p.drawText(QRectF(area.left() + 56, top + n * 16 + 18, area.width() - 56, 17),
                   Qt::AlignLeft | Qt::AlignVCenter, legend_[n].caption);
    }
}

}  // namespace k417
