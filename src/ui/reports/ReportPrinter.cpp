#include "reports/ReportPrinter.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include "reports/ReportDocument.h"
#include "shell/SaveFile.h"

namespace k417 {

void ReportPrinter::toReportUnits(QPainter& painter, double dpi) {
    const double scale = dpi / ReportDocument::kUnitsPerInch;
    painter.scale(scale, scale);
}

bool ReportPrinter::print(const ReportDocument& doc, QPagedPaintDevice& device, int dpi,
                          QString* why) {
    // The report draws its own margins from the paper's corner.
    QPageLayout layout = doc.pageLayout();
    layout.setMinimumMargins(QMarginsF());
    layout.setMargins(QMarginsF());
    device.setPageLayout(layout);
    QPainter painter;
    if (!painter.begin(&device)) {
        if (why) {
            *why = QStringLiteral("The printer could not be started.");
        }
        return false;
    }
    toReportUnits(painter, dpi);
    for (int page = 1; page <= doc.pageCount(); ++page) {
        if (page > 1) {
            device.newPage();
        }
        painter.save();
        doc.paint(painter, page);
        painter.restore();
    }
    if (!painter.end()) {
        if (why) {
            *why = QStringLiteral("The pages could not be finished.");
        }
        return false;
    }
    return true;
}

bool ReportPrinter::writePdf(const ReportDocument& doc, const QString& path, QString* why) {
    SaveFile file(path);
    if (!file.open()) {
        if (why) {
            *why = file.errorString();
        }
        return false;
    }
    {
        QPdfWriter pdf(&file);
        pdf.setResolution(300);
        pdf.setCreator(QStringLiteral("K417-RP"));
        if (!print(doc, pdf, 300, why)) {
            file.cancelWriting();
            return false;
        }
    }
    if (file.error() != QFileDevice::NoError || !file.commit()) {
        if (why) {
            *why = file.errorString();
        }
        return false;
    }
    return true;
}

}  // namespace k417
