#pragma once

#include <QColor>
#include <QList>
#include <QPicture>
#include <QString>

#include "reports/ReportDocument.h"

class QCustomPlot;

namespace k417 {

// The graph print: the chart as the graph window shows it, drawn at the page's size, under
// the report's header lines and above a legend of the shown values. One landscape page.
class GraphReport : public ReportDocument {
  public:
    struct Texts {
        QString user;         // "User: ..."
        QString file;         // "Main archive file name: ..."
        QString description;  // "Description: ..."
        QString date;         // the date and time of the report
    };
    struct LegendLine {
        QColor colour;
        QString caption;
    };

    // The chart is drawn now: what the window shows at this moment is what is printed.
    GraphReport(QCustomPlot& chart, QList<LegendLine> legend, Texts texts);

    QPageLayout templateLayout() const override;
    int pageCount() const override { return 1; }
    void paint(QPainter& painter, int page) const override;
    QString title() const override { return QStringLiteral("Graph - ") + texts_.file; }

    double legendHeight() const { return 20.0 + 16.0 * legend_.size(); }
    static constexpr double kHeaderHeight = 53;

  private:
    QRectF chartArea() const;

    QList<LegendLine> legend_;
    Texts texts_;
    QPicture chart_;
};

}  // namespace k417
