/*
 * Shows one page of a report on a dark background as a white sheet with a shadow, scaled by the
 * zoom. setDocument and setZoom resize the widget to the paper plus an 8-unit border on each side,
 * so a surrounding scroll area can show the page whole.
 */
#include "reports/PagePreview.h"

#include <QPainter>

#include "reports/ReportDocument.h"

namespace k417 {

PagePreview::PagePreview(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("QRwidok"));
}

void PagePreview::setDocument(const ReportDocument* doc) {
    doc_ = doc;
    // A new document opens at page 1; only a pointer is kept, so the document must outlive the
    // preview or be replaced first.
    page_ = 1;
    resize(sizeHint());
    update();
}

void PagePreview::setPage(int page) {
    page_ = page;
    update();
}

void PagePreview::setZoom(double zoom) {
    // The 0.05 floor keeps the sheet from shrinking to nothing or turning over at zero or negative
    // zoom.
    zoom_ = qMax(0.05, zoom);
    resize(sizeHint());
    update();
}

QSize PagePreview::sizeHint() const {
    if (!doc_) {
        return QSize(100, 100);
    }
    // E.g. A4 portrait at zoom 1 is about 794x1123 report pixels, plus 16 for the borders.
    return (doc_->paperSize() * zoom_).toSize() + QSize(16, 16);
}

void PagePreview::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Dark));
    if (!doc_) {
        return;
    }
    const QSizeF paper = doc_->paperSize() * zoom_;
    const QRectF sheet(QPointF(8, 8), paper);
    p.fillRect(sheet.translated(3, 3), QColor(80, 80, 80));
    p.fillRect(sheet, Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.translate(sheet.topLeft());
    p.scale(zoom_, zoom_);
    // The page is clipped to the paper, so anything drawn past its edge stays off the border.
    p.setClipRect(QRectF(QPointF(0, 0), doc_->paperSize()));
    doc_->paint(p, page_);
}

}  // namespace k417
