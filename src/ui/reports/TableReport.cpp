/*
 * Lays out and paints the table reports as pages of a ReportDocument. The constructor fixes the
 * fonts and heights and splits the columns into strips. It then counts rows per page and, for the
 * data template, the pages of each strip or, for totals, the strips per page; pageCount and paint
 * depend on these counts. paint draws the header and footer on every page, then turns the page
 * number into a strip and a row range. paintStrip draws the column labels and frames, then the
 * cells, collecting those that fit into the shared cells_ object and drawing that run at the
 * strip's end.
 */
#include "reports/TableReport.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <cmath>

namespace k417 {

namespace {

// Height of each column's label row; it is taken off the strip before its rows are counted.
constexpr double kLabelHeight = 15;
// Fixed height of one totals strip; it also sets how many strips fit on a page.
constexpr double kTotalsStrip = 119;
const QColor kLabelColour(220, 217, 211);  // 13883868

}  // namespace

TableReport::TableReport(Template kind, ReportTable table, Texts texts)
    : kind_(kind), table_(std::move(table)), texts_(std::move(texts)) {
    font_ = font(8);
    small_ = font(7);
    // Rounded up so that every row takes a whole number of units; rowsPerPage_ is derived from
    // this.
    lineHeight_ = std::ceil(QFontMetricsF(font_).height());
    // The data template's footer carries the three legend memos, hence the taller footer.
    footerHeight_ = kind_ == Template::Data ? 88 : 29;
    const QRectF area = printable();
    const double pageWidth = area.width();
    // A data strip fills all the space between header and footer; a totals strip has a fixed
    // height.
    stripHeight_ =
        kind_ == Template::Data ? area.height() - footerHeight_ - headerHeight_ : kTotalsStrip;
    // A column with no width given counts as 64 wide.
    auto width = [&](int c) { return double(table_.widths.value(c, 64)); };
    // Every strip repeats columns 0 and 1 and takes further columns while they fit; a column
    // wider than what is left of a fresh strip is printed cut at the page's edge.
    double x = 0;
    for (int c = 2; c < table_.headers.size(); ++c) {
        // Example: columns 0 and 1 are 100 wide, the page is 500 wide, and columns 2 to 4 are 150
        // wide. Column 2 opens strip [0,1,2] with x at 350. Column 3 reaches exactly 500, which is
        // not past the page, so it joins that strip. Column 4 would reach 650, so it opens strip
        // [0,1,4]. The x == 0 test opens the first strip.
        if (x == 0 || pageWidth < x + width(c)) {
            strips_.append(QList<int>{0, 1});
            x = width(0) + width(1);
        }
        strips_.last().append(c);
        x += width(c);
    }
    // A table of two columns or fewer still gets one strip with columns 0 and 1.
    if (strips_.isEmpty()) {
        strips_.append(QList<int>{0, 1});
    }
    // Example: a 600 high strip less the 15 label and 2 spare, with 12 high lines, gives int(583 /
    // 12) = 48 rows. The floor of 1 keeps the divisions below from dividing by zero.
    rowsPerPage_ = qMax(1, int((stripHeight_ - kLabelHeight - 2) / lineHeight_));
    if (kind_ == Template::Data) {
        for (int s = 0; s < strips_.size(); ++s) {
            // Ceiling division: 100 rows at 48 per page gives 3 pages; 0 rows still gives 1 page.
            // Every strip gets the same count.
            pagesOfStrip_ << qMax(1, (table_.rows + rowsPerPage_ - 1) / rowsPerPage_);
        }
    } else {
        // Example: 800 of height less a 114 header and a 29 footer leaves 657, and 657 / 119 gives
        // 5 strips per page.
        stripsPerPage_ =
            qMax(1, int((area.height() - headerHeight_ - footerHeight_) / kTotalsStrip));
    }
}

QPageLayout TableReport::templateLayout() const {
    // A4 portrait with 10 mm margins on all sides.
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Millimeter);
}

int TableReport::pageCount() const {
    if (kind_ == Template::Totals) {
        // Ceiling division: 7 strips at 5 per page gives 2 pages.
        return qMax(1, int((strips_.size() + stripsPerPage_ - 1) / stripsPerPage_));
    }
    int n = 0;
    for (const int p : pagesOfStrip_) {
        n += p;
    }
    return qMax(1, n);
}

// The page argument is unused; every page gets the same header.
void TableReport::paintHeader(QPainter& p, const QRectF& area, int) const {
    const double w = area.width();
    p.setFont(font(8, true));
    p.drawText(QRectF(area.left(), area.top(), w / 2, lineHeight_), Qt::AlignLeft | Qt::AlignTop,
               texts_.user);
    p.drawText(QRectF(area.left() + w / 2, area.top(), w / 2, lineHeight_),
               Qt::AlignRight | Qt::AlignTop, texts_.dateLabel + texts_.date);
    p.setFont(font_);
    p.drawText(QRectF(area.left(), area.top() + lineHeight_, w, lineHeight_),
               Qt::AlignLeft | Qt::AlignTop, texts_.file);
    double y = area.top() + 2 * lineHeight_ + 4;
    for (const QString& line : texts_.heading) {
        // Heading lines that would run into the description line are dropped.
        if (y + lineHeight_ > area.top() + headerHeight_ - lineHeight_ - 4) {
            break;
        }
        p.drawText(QRectF(area.left(), y, w, lineHeight_), Qt::AlignHCenter | Qt::AlignTop, line);
        y += lineHeight_;
    }
    p.drawText(QRectF(area.left(), area.top() + headerHeight_ - lineHeight_ - 4, w, lineHeight_),
               Qt::AlignLeft | Qt::AlignTop, texts_.description);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(QPointF(area.left(), area.top() + headerHeight_ - 2),
               QPointF(area.right(), area.top() + headerHeight_ - 2));
}

// The rule and the centred page number go on every page; only the data template adds the legends
// in small type, in three columns of up to 5, 5 and 4 lines.
void TableReport::paintFooter(QPainter& p, const QRectF& area, int page) const {
    const double top = area.bottom() - footerHeight_;
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(QPointF(area.left(), top + 1), QPointF(area.right(), top + 1));
    p.setFont(font(8, true));
    p.drawText(QRectF(area.left(), top + 4, area.width(), lineHeight_), Qt::AlignHCenter,
               QString::number(page));
    if (kind_ != Template::Data) {
        return;
    }
    p.setFont(small_);
    const double line = std::ceil(QFontMetricsF(small_).height());
    auto memo = [&](const QStringList& lines, double x, double width, double y, int height) {
        for (int i = 0; i < height && i < lines.size(); ++i) {
            p.drawText(QRectF(x, y + i * line, width, line), Qt::AlignLeft | Qt::AlignTop,
                       lines[i]);
        }
    };
    const double y = top + 4 + lineHeight_;
    memo(texts_.records, area.left(), 121, y, 5);
    memo(texts_.status0, area.left() + 125, 297, y, 5);
    // The third memo starts one small line lower, so it ends on the same line as the other two.
    memo(texts_.status1, area.left() + 426, 297, y + line, 4);
}

void TableReport::paintStrip(QPainter& p, const QList<int>& columns, int first, int count,
                             double top, double height) const {
    const QRectF area = printable();
    p.setFont(font_);
    // The blocks: each column's header label and frame, cut at the page's edge.
    QList<QRectF> memos;
    double x = area.left();
    for (const int c : columns) {
        // Columns that start at or past the right edge are left out; the last visible one is
        // narrowed to the space left.
        if (x >= area.right()) {
            break;
        }
        const double w = qMin(double(table_.widths.value(c, 64)), area.right() - x);
        const QRectF label(x, top, w, kLabelHeight);
        p.fillRect(label, kLabelColour);
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(label.bottomLeft(), label.bottomRight());
        p.drawLine(label.topRight(), label.bottomRight());
        p.save();
        // Clipped one unit short so the label text never covers the column's right frame line.
        p.setClipRect(label.adjusted(0, 0, -1, 0));
        p.drawText(label.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   table_.headers.value(c));
        p.restore();
        const QRectF memo(x, top + kLabelHeight, w, height - kLabelHeight);
        p.drawLine(memo.topRight(), memo.bottomRight());
        memos << memo;
        x += w;
    }
    // The cells: those that end within their column go into one run for the strip; a longer
    // one is drawn by itself, cut at its column's edge.
    if (!cells_) {
        cells_ = std::make_unique<ReportText>(font_);
    }
    for (int i = 0; i < count; ++i) {
        for (int k = 0; k < memos.size(); ++k) {
            const QRectF& memo = memos[k];
            const double y = memo.top() + 1 + i * lineHeight_;
            const QString text = table_.cell(first + i, columns[k]);
            // Empty cells are skipped. When add refuses a cell, that cell is drawn alone below,
            // clipped to its column.
            if (text.isEmpty() || cells_->add(memo.left() + 2, y, memo.width() - 3, text)) {
                continue;
            }
            p.save();
            p.setClipRect(memo.adjusted(0, 0, -1, 0));
            cells_->draw(p, memo.left() + 2, y, text);
            p.restore();
        }
    }
    // The run collected by add for this strip is drawn once, after all its rows.
    cells_->flush(p);
}

void TableReport::paint(QPainter& p, int page) const {
    const QRectF area = printable();
    paintHeader(p, area, page);
    paintFooter(p, area, page);
    const double top = area.top() + headerHeight_;
    if (kind_ == Template::Totals) {
        // Example: with 5 strips per page, page 2 draws strips 5 to 9, each with all rows, stacked
        // at 119-unit steps.
        const int first = (page - 1) * stripsPerPage_;
        for (int s = first; s < strips_.size() && s < first + stripsPerPage_; ++s) {
            paintStrip(p, strips_[s], 0, table_.rows, top + (s - first) * kTotalsStrip,
                       kTotalsStrip);
        }
        return;
    }
    // Data pages run through strip 0's pages, then strip 1's, and so on. Example: 2 strips of 3
    // pages each and page 5 give n = 4. That is 1 after strip 0, so strip 1 is drawn from row 1 ×
    // rowsPerPage_.
    int n = page - 1;
    for (int s = 0; s < strips_.size(); ++s) {
        if (n < pagesOfStrip_[s]) {
            const int first = n * rowsPerPage_;
            // A strip's last page gets only the rows that remain.
            paintStrip(p, strips_[s], first, qMin(rowsPerPage_, table_.rows - first), top,
                       stripHeight_);
            return;
        }
        n -= pagesOfStrip_[s];
    }
}

}  // namespace k417
