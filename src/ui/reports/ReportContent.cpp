/*
 * Turns the screen's data and totals tables, the two logs and the chart into report documents.
 * Each table builder fills a ReportTable whose cell callback reads rows only when a page is drawn,
 * adds header and footer texts, and hands both to TableReport. The chart goes to GraphReport
 * instead. Column widths come from the screen so the print follows its columns, and the printed
 * date is taken when the report is built.
 */
#include "reports/ReportContent.h"

#include <QDateTime>
#include <memory>

#include "archive/ArchiveFile.h"
#include "archive/LogEntries.h"
#include "archive/RecordTime.h"
#include "archive/TFRMplikczynninfo.h"
#include "archive/TFRMplikzdarzinfo.h"
#include "graphs/TFRMwykres.h"
#include "graphs/WindowsColour.h"
#include "reports/DataTable.h"
#include "reports/GraphReport.h"
#include "reports/TTABdane.h"
#include "reports/TableReport.h"
#include "reports/TotalsTable.h"
#include "shell/Cp1250.h"

namespace k417 {

namespace {

// Header texts shared by every table report. The date is fixed here, so all pages of one report
// show the same time.
TableReport::Texts tableTexts(const QString& user, const QString& file, const QStringList& heading,
                              const QString& description) {
    TableReport::Texts t;
    t.user = QStringLiteral("User: ") + user;
    t.file = file;
    t.heading = heading;
    t.description = description;
    t.dateLabel = QStringLiteral("Report date: ");
    t.date = ReportContent::now();
    return t;
}

// The interval the user chose, written as the table's range line writes a time.
QString intervalText(const QString& text) {
    // If the chosen interval parses as a record time, it is rewritten in the table's time format;
    // otherwise the user's text prints unchanged.
    RecordTime t;
    return t.parse(text.toLatin1()) ? DataTable::timeText(t.sinceEpoch()) : text;
}

}  // namespace

QString ReportContent::now() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yy-MM-dd HH:mm:ss"));
}

std::unique_ptr<ReportDocument> ReportContent::dataPrint(
    const DataTable& table, const QList<int>& widths, const QStringList& titleLines,
    const QString& user, const QString& fileName, const QString& description) {
    ReportTable grid;
    // rows counts only records. Report row 0 is therefore table row 1, skipping the empty row
    // under the header.
    for (int c = 0; c < table.columnCount(); ++c) {
        grid.headers << table.header(c);
    }
    grid.widths = widths;
    grid.rows = table.records();
    // The empty row under the header is not printed.
    grid.cell = [&table](int row, int column) { return table.cell(row + 1, column); };
    TableReport::Texts t = tableTexts(
        user, QStringLiteral("Archive file name: ") + fileName,
        titleLines +
            QStringList{QStringLiteral("Data value from ") + DataTable::timeText(table.from()) +
                        QStringLiteral(" to ") + DataTable::timeText(table.to())},
        description);
    t.records = QStringList{QStringLiteral("RECORD STATUS")} + TTABdane::recordLegend();
    const QStringList legend = TTABdane::valueLegend();
    t.status0 = QStringList{QStringLiteral("ARCHIVE DATA STATUS")} + legend.mid(0, 5);
    t.status1 = legend.mid(4, 5);
    return std::make_unique<TableReport>(TableReport::Template::Data, grid, t);
}

std::unique_ptr<ReportDocument> ReportContent::totalsPrint(
    const TotalsTable& totals, const QList<int>& widths, const QStringList& titleLines,
    const QString& user, const QString& fileName, const QString& description) {
    ReportTable grid;
    grid.headers = totals.header;
    grid.widths = widths;
    // Without the empty row under the header.
    const QList<QStringList> rows = totals.rows.mid(1);
    grid.rows = static_cast<int>(rows.size());
    grid.cell = [rows](int row, int column) { return rows.value(row).value(column); };
    TableReport::Texts t =
        tableTexts(user, QStringLiteral("Archive file name: ") + fileName,
                   titleLines + QStringList{QStringLiteral("Archive data value from ") +
                                            intervalText(totals.begin) + QStringLiteral(" to ") +
                                            intervalText(totals.end)},
                   description);
    // Replaces the date label that tableTexts set; the date itself stays.
    t.dateLabel = QStringLiteral("REPORT from...to... create: ");
    return std::make_unique<TableReport>(TableReport::Template::Totals, grid, t);
}

QStringList ReportContent::logHeading(const ArchiveFile& file, bool events) {
    // Each check line reads NOT EXECUTED when its flag on the file is false; otherwise it prints
    // the file's stored counts.
    const QString identification = Cp1250::decode(file.identificationText());
    const QString encryption = file.encryptionChecked
                                   ? QStringLiteral("number of correct records = ") +
                                         QString::number(file.correctCount) +
                                         QStringLiteral("     number of invalid records = ") +
                                         QString::number(file.invalidCount)
                                   : QStringLiteral("NOT EXECUTED");
    const QString continuity =
        file.continuityChecked
            ? (events ? QStringLiteral("Number of discontinuity periods in events log= ")
                      : QStringLiteral("Number of discontinuity periods in autorization log= ")) +
                  QString::number(file.gapCount)
            : QStringLiteral("NOT EXECUTED");
    // The fourth, empty string leaves a blank line under the heading.
    return {QStringLiteral("Device identification: ") + identification,
            QStringLiteral("Control of data encryption: ") + encryption,
            (events ? QStringLiteral("Control of events continuity: ")
                    : QStringLiteral("Control of autorization log continuity: ")) +
                continuity,
            QString()};
}

std::unique_ptr<ReportDocument> ReportContent::logPrint(const ArchiveFile& file, bool events,
                                                        const QString& user,
                                                        const QString& description,
                                                        const QList<int>& widths) {
    const LogInfoView::Texts texts =
        events ? TFRMplikzdarzinfo::texts() : TFRMplikczynninfo::texts();
    // The whole log is read now and shared with the cell lambda through a shared_ptr, so its rows
    // live as long as the report.
    const auto entries = std::make_shared<QList<QList<QByteArray>>>(LogEntries::read(file.path));
    ReportTable grid;
    grid.headers = texts.columns;
    // An empty list means the caller has no screen widths, so the view's own defaults are used.
    grid.widths = widths.isEmpty() ? texts.widths : widths;
    grid.rows = static_cast<int>(entries->size());
    grid.cell = [entries](int row, int column) {
        // A cell out of range is an empty byte array and decodes to empty text. Cells are decoded
        // from CP1250 each time they are drawn.
        return Cp1250::decode(entries->value(row).value(column));
    };
    return std::make_unique<TableReport>(
        TableReport::Template::Data, grid,
        tableTexts(user,
                   (events ? QStringLiteral("Events log file name: ")
                           : QStringLiteral("Autorization log file name: ")) +
                       file.name,
                   logHeading(file, events), description));
}

std::unique_ptr<ReportDocument> ReportContent::graphPrint(TFRMwykres& graph,
                                                          const QList<KanWyk>& values,
                                                          const ArchiveFile& file,
                                                          const QString& user,
                                                          const QString& description) {
    QList<GraphReport::LegendLine> legend;
    // Only values switched on get a legend line, in the given order, coloured from their stored
    // Windows colour.
    for (const KanWyk& v : values) {
        if (v.onoff) {
            legend << GraphReport::LegendLine{WindowsColour::toColor(v.kolor), v.opis};
        }
    }
    GraphReport::Texts t;
    t.user = QStringLiteral("User: ") + user;
    // Hourly archives are labelled as such; every other kind is labelled as the main archive.
    t.file = (file.kind() == FileKind::Hourly ? QStringLiteral("Hourly archive file name: ")
                                              : QStringLiteral("Main archive file name: ")) +
             file.name;
    t.description = description;
    t.date = now();
    // The chart is recorded inside the GraphReport constructor, so later changes to the window do
    // not reach this report.
    return std::make_unique<GraphReport>(*graph.chart(), legend, t);
}

}  // namespace k417
