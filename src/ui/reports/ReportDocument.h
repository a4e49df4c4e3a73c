#pragma once

#include <QFont>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>

class QPainter;

namespace k417 {

// A report laid out on pages of our own: the page count is known at once, and a page is
// laid out and drawn only when it is shown or printed. Drawing units are report pixels
// (1/96 inch) from the paper's top left corner.
class ReportDocument {
  public:
    static constexpr double kUnitsPerInch = 96.0;

    // The paper and orientation the user chose in the printer's settings: reports built
    // while one lives are laid out on that paper, with their own margins.
    class PageChoice {
      public:
        explicit PageChoice(const std::optional<QPageLayout>& page) : kept_(current()) {
            current() = page;
        }
        ~PageChoice() { current() = kept_; }
        PageChoice(const PageChoice&) = delete;
        PageChoice& operator=(const PageChoice&) = delete;

      private:
        friend class ReportDocument;
        static std::optional<QPageLayout>& current() {
            static thread_local std::optional<QPageLayout> page;
            return page;
        }
        std::optional<QPageLayout> kept_;
    };

    ReportDocument() : chosen_(PageChoice::current()) {}
    virtual ~ReportDocument() = default;
    // The report's own page: its paper, orientation and margins.
    virtual QPageLayout templateLayout() const = 0;
    // The page it is laid out and printed on: the template's, or the chosen paper and
    // orientation with the template's margins.
    QPageLayout pageLayout() const {
        QPageLayout own = templateLayout();
        if (!chosen_) {
            return own;
        }
        return QPageLayout(chosen_->pageSize(), chosen_->orientation(),
                           own.margins(QPageLayout::Millimeter), QPageLayout::Millimeter);
    }
    virtual int pageCount() const = 0;
    // page from 1.
    virtual void paint(QPainter& painter, int page)
        const = 0;  // What the report is, for the PDF's title: its kind and file.
    virtual QString title() const { return QString(); }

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

  private:
    std::optional<QPageLayout> chosen_;
};

}  // namespace k417
