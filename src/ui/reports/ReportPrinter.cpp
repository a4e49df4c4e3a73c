/*
 * Paints a ReportDocument onto a paged device page by page, in report units scaled to the device's
 * resolution. print tunes the C allocator around printPages and resets it afterwards. writePdf
 * runs print at 300 dpi into a file that replaces its target only on success. A Progress, when
 * given, is told about each page and checked for a stop after it.
 */
#include "reports/ReportPrinter.h"

#include <malloc.h>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include "reports/ReportDocument.h"
#include "shell/Progress.h"
#include "shell/SaveFile.h"

namespace k417 {

void ReportPrinter::toReportUnits(QPainter& painter, double dpi) {
    // E.g. at 300 dpi one report pixel is 300/96 = 3.125 device pixels.
    const double scale = dpi / ReportDocument::kUnitsPerInch;
    painter.scale(scale, scale);
}

bool ReportPrinter::print(const ReportDocument& doc, QPagedPaintDevice& device, int dpi,
                          QString* why, Progress* progress) {
    // Every page's content grows in a buffer of its own that is freed when the page is done;
    // left alone, the C library maps, unmaps and trims that memory page after page, which
    // costs a large report a quarter of its time.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    // Below 64 MiB, allocations come from the heap, and memory is trimmed only when more than 256
    // MiB is free at its top.
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    const bool ok = printPages(doc, device, dpi, why, progress);
    // Sets both thresholds to 128 KiB, glibc's defaults, then hands freed memory back to the
    // system.
    mallopt(M_TRIM_THRESHOLD, 128 << 10);
    mallopt(M_MMAP_THRESHOLD, 128 << 10);
    malloc_trim(0);
    return ok;
}

bool ReportPrinter::printPages(const ReportDocument& doc, QPagedPaintDevice& device, int dpi,
                               QString* why, Progress* progress) {
    // The report draws its own margins from the paper's corner.
    QPageLayout layout = doc.pageLayout();
    // With zero margins the device's origin is the paper's corner; the report places its own
    // margins through printable().
    layout.setMinimumMargins(QMarginsF());
    layout.setMargins(QMarginsF());
    device.setPageLayout(layout);
    QPainter painter;
    // If begin fails, nothing has been painted and why carries the reason.
    if (!painter.begin(&device)) {
        if (why) {
            *why = QStringLiteral("The printer could not be started.");
        }
        return false;
    }
    toReportUnits(painter, dpi);
    const int pages = doc.pageCount();
    if (progress) {
        progress->setRange(pages);
        progress->setValue(0);
        progress->setStatus(QStringLiteral("Printing report"), Progress::Tone::Working);
    }
    for (int page = 1; page <= pages; ++page) {
        // The device already starts with a first page, so only later pages need newPage.
        if (page > 1) {
            device.newPage();
        }
        // save and restore keep one page's pen, font, transform or clip from reaching the next
        // page.
        painter.save();
        doc.paint(painter, page);
        painter.restore();
        if (progress) {
            progress->setValue(page);
            progress->pump();
            // A stop is seen only after a whole page. A printer's job is aborted; any other device
            // just ends, and writePdf then discards its file.
            if (progress->stopRequested()) {
                if (auto* printer = dynamic_cast<QPrinter*>(&device)) {
                    printer->abort();
                }
                painter.end();
                if (why) {
                    *why = cancelledText();
                }
                return false;
            }
        }
    }
    // end finishes the last page; its failure gets a reason of its own.
    if (!painter.end()) {
        if (why) {
            *why = QStringLiteral("The pages could not be finished.");
        }
        return false;
    }
    return true;
}

bool ReportPrinter::writePdf(const ReportDocument& doc, const QString& path, QString* why,
                             Progress* progress) {
    SaveFile file(path);
    if (!file.open()) {
        if (why) {
            *why = file.errorString();
        }
        return false;
    }
    {
        // The writer lives in its own scope, so it has finished writing into file before the file
        // is checked and committed.
        QPdfWriter pdf(&file);
        // The same 300 must be passed to print, or the report units would be scaled to the wrong
        // resolution.
        pdf.setResolution(300);
        pdf.setCreator(QStringLiteral("K417-RP"));
        pdf.setTitle(doc.title());
        if (!print(doc, pdf, 300, why, progress)) {
            // A failed or stopped print discards the file being written, so whatever is at path
            // stays as it was.
            file.cancelWriting();
            return false;
        }
    }
    // The file is committed only when no write error was recorded.
    if (file.error() != QFileDevice::NoError || !file.commit()) {
        if (why) {
            *why = file.errorString();
        }
        return false;
    }
    return true;
}

}  // namespace k417
