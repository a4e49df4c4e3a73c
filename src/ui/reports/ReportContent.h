#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "graphs/KanWyk.h"

namespace k417 {

class ArchiveFile;
class DataTable;
class ReportDocument;
class TFRMwykres;
class TotalsTable;

// The content of each report kind: the table or chart it prints and its header and footer
// texts. The window's preview and the command line build their reports here alike.
class ReportContent {
  public:
    // The report's date and time, as the reports print it.
    static QString now();

    // 'D': the data table (widths: its columns' widths on screen).
    static std::unique_ptr<ReportDocument> dataPrint(const DataTable& table,
                                                     const QList<int>& widths,
                                                     const QStringList& titleLines,
                                                     const QString& user, const QString& fileName,
                                                     const QString& description);
    // 'D' with the totals shown: "REPORT from...to...", headed by the interval chosen.
    static std::unique_ptr<ReportDocument> totalsPrint(const TotalsTable& totals,
                                                       const QList<int>& widths,
                                                       const QStringList& titleLines,
                                                       const QString& user, const QString& fileName,
                                                       const QString& description);
    // 'Z' and 'C': the event log (events true) or the authorization log.
    // widths: the log view's column widths on screen (empty: the view's own defaults).
    static std::unique_ptr<ReportDocument> logPrint(const ArchiveFile& file, bool events,
                                                    const QString& user, const QString& description,
                                                    const QList<int>& widths = {});
    // 'W': the graph as the window shows it, with the legend of its shown values.
    static std::unique_ptr<ReportDocument> graphPrint(TFRMwykres& graph,
                                                      const QList<KanWyk>& values,
                                                      const ArchiveFile& file, const QString& user,
                                                      const QString& description);

    static QStringList logHeading(const ArchiveFile& file, bool events);
};

}  // namespace k417
