#pragma once

#include <QFont>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

namespace k417 {

// A report laid out on pages of our own: the page count is known at once, and a page is
// laid out and drawn only when it is shown or printed. Drawing units are report pixels
// (1/96 inch) from the paper's top left corner.
class ReportDocument {
  public:
    static constexpr double kUnitsPerInch = 96.0;

    virtual ~ReportDocument() = default;
    virtual QPageLayout pageLayout() const = 0;
    virtual int pageCount() const = 0;
    // page from 1.
    virtual void paint(QPainter& painter, int page) const = 0;

    // A report font of a point size, given in pixels of report units so that it scales with
    // the page, whatever the device's resolution.
    static QFont font(double points, bool bold = false) {
        QFont f(QStringLiteral("Arial"));
        f.setStyleHint(QFont::SansSerif);
        f.setPixelSize(qRound(points * kUnitsPerInch / 72.0));
        f.setBold(bold);
        return f;
    }

    // The paper in report pixels.
    QSizeF paperSize() const {
        const QSizeF mm = pageLayout().fullRect(QPageLayout::Millimeter).size();
        return mm / 25.4 * kUnitsPerInch;
    }
    // The margins' rectangle in report pixels.
    QRectF printable() const {
        const QRectF mm = pageLayout().paintRect(QPageLayout::Millimeter);
        return QRectF(mm.topLeft() / 25.4 * kUnitsPerInch, mm.size() / 25.4 * kUnitsPerInch);
    }
};

}  // namespace k417
