#pragma once

#include <QString>

class QPagedPaintDevice;
class QPainter;

namespace k417 {

class Progress;
class ReportDocument;

// Puts a report's pages onto a printer or into a PDF file.
class ReportPrinter {
  public:
    // Every page onto device, whose resolution is dpi. False with why set when painting
    // could not start or end, or when progress asked to stop (a printer's job is then
    // aborted). progress is told each page and may stop the printing between pages.
    static bool print(const ReportDocument& doc, QPagedPaintDevice& device, int dpi, QString* why,
                      Progress* progress = nullptr);
    // A PDF file written aside and put in place whole; false with why (the system's reason).
    // A stopped print leaves no file and whatever was at path as it was.
    static bool writePdf(const ReportDocument& doc, const QString& path, QString* why,
                         Progress* progress = nullptr);
    static QString cancelledText() { return QStringLiteral("Printing cancelled."); }
    // The painter set to the report's units at a device resolution.
    static void toReportUnits(QPainter& painter, double dpi);

  private:
    static bool printPages(const ReportDocument& doc, QPagedPaintDevice& device, int dpi,
                           QString* why, Progress* progress);
};

}  // namespace k417
