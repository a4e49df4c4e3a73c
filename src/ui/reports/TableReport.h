#pragma once

#include <QFont>
#include <QList>
#include <QStringList>

#include <memory>

#include "reports/ReportDocument.h"
#include "reports/ReportTable.h"
#include "reports/ReportText.h"

namespace k417 {

// The table reports: the data table, the event and authorization logs (one strip band as
// high as the page, continued over as many pages as its rows need) and the totals "REPORT
// from...to..." (strips of a fixed height, stacked on the page). Each strip repeats the
// first two columns and carries as many further columns as fit across the page.
class TableReport : public ReportDocument {
  public:
    enum class Template { Data, Totals };

    struct Texts {
        QString user;         // "User: ..."
        QString file;         // "Archive file name: ..."
        QStringList heading;  // the centred heading lines
        QString description;  // "Description: ..."
        QString dateLabel;    // "Report date: " or "REPORT from...to... create: "
        QString date;         // the date and time of the report
        // The footer's three memos (the data print's legends).
        QStringList records;
        QStringList status0;
        QStringList status1;
    };

    TableReport(Template kind, ReportTable table, Texts texts);

    QPageLayout templateLayout() const override;
    int pageCount() const override;
    void paint(QPainter& painter, int page) const override;
    QString title() const override {
        return (kind_ == Template::Totals ? QStringLiteral("REPORT from...to... - ")
                                          : QStringLiteral("Table - ")) +
               texts_.file;
    }

    // The strips: for each, the table columns it carries.
    const QList<QList<int>>& strips() const { return strips_; }
    int rowsPerPage() const { return rowsPerPage_; }

  private:
    void paintHeader(QPainter& p, const QRectF& area, int page) const;
    void paintFooter(QPainter& p, const QRectF& area, int page) const;
    // One strip's columns from row first, count rows, at top.
    void paintStrip(QPainter& p, const QList<int>& columns, int first, int count, double top,
                    double height) const;

    Template kind_;
    ReportTable table_;
    Texts texts_;
    QFont font_;
    QFont small_;
    mutable std::unique_ptr<ReportText> cells_;  // made when the first page is drawn
    double lineHeight_ = 12;
    double headerHeight_ = 114;
    double footerHeight_ = 88;
    double stripHeight_ = 0;
    int rowsPerPage_ = 1;
    QList<QList<int>> strips_;
    // Data: pages of each strip; totals: strips on each page.
    QList<int> pagesOfStrip_;
    int stripsPerPage_ = 1;
};

}  // namespace k417
