#pragma once

#include <QString>

class QPagedPaintDevice;
class QPainter;

namespace k417 {

class ReportDocument;

// Puts a report's pages onto a printer or into a PDF file.
class ReportPrinter {
  public:
    // Every page onto device, whose resolution is dpi. False with why set when painting
    // could not start or end.
    static bool print(const ReportDocument& doc, QPagedPaintDevice& device, int dpi, QString* why);
    // A PDF file written aside and put in place whole; false with why (the system's reason).
    static bool writePdf(const ReportDocument& doc, const QString& path, QString* why);
    // The painter set to the report's units at a device resolution.
    static void toReportUnits(QPainter& painter, double dpi);
};

}  // namespace k417
