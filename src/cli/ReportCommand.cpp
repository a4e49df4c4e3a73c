/*
 * Turns one archive file into a PDF report without a screen. It parses the options and refuses an
 * output path that is the archive itself, then fixes or probes the file kind, opens the file and
 * optionally reads a later set. The "events" and "auth" kinds go straight to a log print. The
 * other kinds first build a graph of the chosen values through GraphExport, whose data give the
 * full time span; from that graph the command prints the graph itself, a data table, or an hourly
 * totals table. Every path ends in ReportPrinter::writePdf with a terminal progress line, and each
 * failure prints a message on stderr and returns its own exit code.
 */
#include "ReportCommand.h"

#include <qcustomplot.h>

#include <QFileInfo>
#include <cstdio>
#include <memory>

#include "CliCommands.h"
#include "CliOptions.h"
#include "CliProgress.h"
#include "archive/ArchiveFile.h"
#include "archive/CodeLetters.h"
#include "archive/FileKindProbe.h"
#include "archive/HeadingMessages.h"
#include "archive/RecordTime.h"
#include "archive/SameFile.h"
#include "graphs/GraphExport.h"
#include "graphs/TFRMwykres.h"
#include "reports/DataTable.h"
#include "reports/ReportContent.h"
#include "reports/ReportDocument.h"
#include "reports/ReportPrinter.h"
#include "reports/TotalsTable.h"
#include "selection/SelectionFrame.h"
#include "shell/Progress.h"
#include "shell/WriteFailure.h"

namespace k417 {

namespace {

// Printed on any malformed command line unless CliOptions names a more specific problem, which is
// printed instead.
const char kUsage[] =
    "report graph|table|totals|events|auth FILE [--value I ...] [--set N]\n"
    "       [--from \"yy-mm-dd;hh:nn:ss\" --to \"yy-mm-dd;hh:nn:ss\"] [--description TEXT]\n"
    "       [--user U] -o OUT.pdf";

// Writes one line to stderr, converted with qPrintable; this command writes nothing to stdout.
void err(const QString& text) {
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

// "yy-mm-dd;hh:nn:ss" as seconds since 1970 of the device's clock.
bool seconds(const QString& text, double& out) {
    // On a failed parse the function returns false and leaves out unchanged.
    RecordTime t;
    if (!t.parse(text.toLatin1())) {
        return false;
    }
    out = t.sinceEpoch();
    return true;
}

}  // namespace

int ReportCommand::run(const QStringList& args) {
    // Exactly two positionals (the report word and FILE) and a non-empty -o are required; --value
    // may repeat and is read later with values().
    CliOptions a;
    if (!a.parse(args, {},
                 {"--value", "--set", "--from", "--to", "--description", "--user", "-o"}) ||
        a.positional.size() != 2 || a.value("-o").isEmpty()) {
        return CliCommands::usage(a.problem().isEmpty() ? kUsage : qPrintable(a.problem()));
    }
    const QString what = a.positional[0];
    const QString path = a.positional[1];
    const QString output = a.value("-o");
    // Without --user the report is signed "ADMIN".
    const QString user = a.has("--user") ? a.value("--user") : QStringLiteral("ADMIN");
    // The label is kept even without --description, so the report always carries a description
    // line.
    const QString description = QStringLiteral("Description: ") + a.value("--description");
    if (!QStringList{"graph", "table", "totals", "events", "auth"}.contains(what)) {
        return CliCommands::usage(kUsage);
    }
    // SameFile catches another spelling of the same path, so the PDF can never overwrite the
    // archive it reports on.
    if (output == path || SameFile::check(output, path)) {
        err(SelectionFrame::refusalMessage(QFileInfo(path).fileName()));
        return CliCommands::kSaveRefused;
    }
    // Log reports take their kind from the command word and skip the probe; the other reports let
    // the probe decide between the main and hourly kinds.
    const bool log = what == QLatin1String("events") || what == QLatin1String("auth");
    FileKind kind = what == QLatin1String("events") ? FileKind::Events
                    : what == QLatin1String("auth") ? FileKind::Auth
                                                    : FileKind::Main;
    if (!log) {
        // Graphs and tables of either archive; the totals of an hourly one.
        FileKindProbe::detect(path, kind);
        if (kind != FileKind::Main && kind != FileKind::Hourly) {
            err(QStringLiteral("GRAPH functions are not available for log files."));
            return CliCommands::kUsage;
        }
    }
    const FileKind found = kind;
    int code = 0;
    // The code is 0 on success; the file is used only after the code has been checked, including
    // by readSet.
    std::unique_ptr<ArchiveFile> file = FileKindProbe::open(found, path, CodeLetters::load(), code);
    bool setOk = true;
    // --set is read only after opening. A value of 0 or an absent --set keeps whatever open
    // loaded, and a positive N reads that set; a negative or non-numeric value is a usage error.
    const int set = a.has("--set") ? a.value("--set").toInt(&setOk) : 0;
    if (!setOk || set < 0) {
        return CliCommands::usage(kUsage);
    }
    if (code == 0 && set > 0) {
        code = file->readSet(set);
    }
    if (code != 0) {
        // The error code from open or readSet is also the exit status.
        err(HeadingMessages::message(found, code));
        return code;
    }
    std::unique_ptr<ReportDocument> doc;
    if (log) {
        doc = ReportContent::logPrint(*file, kind == FileKind::Events, user, description);
    } else {
        // Each --value is a value index; any non-number, or no --value at all, ends in the usage
        // text.
        QList<int> indices;
        for (const QString& v : a.values("--value")) {
            bool ok = false;
            indices << v.toInt(&ok);
            if (!ok) {
                return CliCommands::usage(kUsage);
            }
        }
        if (indices.isEmpty()) {
            return CliCommands::usage(kUsage);
        }
        QList<KanWyk> values;
        QString error;
        bool unreadable = false;
        // Draws at a fixed 1400x900 size and fills values with the chosen channels. On failure,
        // unreadable tells a truncated file (exit 1) from a bad selection (usage exit).
        std::unique_ptr<TFRMwykres> graph =
            GraphExport::open(*file, indices, user, QSize(1400, 900), values, error, &unreadable);
        if (!graph) {
            if (unreadable) {
                err(error);
                return 1;  // the file ended before its last record
            }
            err(QStringLiteral("k417rp-cli: ") + error);
            return CliCommands::kUsage;
        }
        // The range: the interval given, else every record the graph holds.
        double from = 0;
        double to = 0;
        bool any = false;
        // The span is the union over all values. For example, value 0 spanning 100..500 and value
        // 1 spanning 50..400 give from 50 and to 500; values without a span are skipped, and if
        // none has one, both stay 0.
        for (int j = 0; j < graph->data().valueCount(); ++j) {
            double first = 0;
            double last = 0;
            if (graph->data().timeSpan(j, first, last)) {
                from = any ? qMin(from, first) : first;
                to = any ? qMax(to, last) : last;
                any = true;
            }
        }
        // Either option alone switches to the interval, and then both must parse.
        const bool interval = a.has("--from") || a.has("--to");
        double begin = 0;
        double end = 0;
        if (interval && (!seconds(a.value("--from"), begin) || !seconds(a.value("--to"), end))) {
            err(QStringLiteral("--from and --to take \"yy-mm-dd;hh:nn:ss\""));
            return CliCommands::kUsage;
        }
        if (what == QLatin1String("graph")) {
            if (interval) {
                // Only the visible x range is narrowed; the graph keeps all its data.
                graph->chart()->xAxis->setRange(begin, end);
            }
            doc = ReportContent::graphPrint(*graph, values, *file, user, description);
            // Checked after the document is built, because the file may change while it is drawn.
            if (!graph->mayRead()) {
                err(TFRMwykres::changedText(file->name));  // changed while it was drawn
                return 1;
            }
        } else {
            // Only the table report uses the given interval. Totals fill the table over the
            // graph's whole span and apply their interval through TotalsTable.
            DataTable table(*file, values,
                            interval && what == QLatin1String("table") ? begin : from,
                            interval && what == QLatin1String("table") ? end : to);
            Progress silent;
            if (!table.fill(silent)) {
                err(HeadingMessages::message(file->kind(), 1));
                return 1;
            }
            // The first two columns are 114 and 22 wide, and each further column is 120 wide in
            // hourly tables and 64 otherwise. Totals take their widths from this list by column
            // index, falling back to 120.
            QList<int> widths{114, 22};
            for (int c = 2; c < table.columnCount(); ++c) {
                widths << (table.hourly() ? 120 : 64);
            }
            if (what == QLatin1String("table")) {
                if (table.records() == 0) {
                    err(QStringLiteral("No record lies in the range."));
                    return 1;
                }
                doc = ReportContent::dataPrint(table, widths, graph->titleLines(), user, file->name,
                                               description);
            } else {
                if (file->kind() != FileKind::Hourly) {
                    err(QStringLiteral("totals: the REPORT from...to... is made of an hourly "
                                       "archive; ") +
                        file->name + QStringLiteral(" is a main archive"));
                    return CliCommands::kUsage;
                }
                if (!interval) {
                    err(
                        QStringLiteral("totals: the REPORT from...to... of an hourly archive needs "
                                       "--from and --to"));
                    return CliCommands::kUsage;
                }
                // The ';' becomes a space, so left(8) is the "yy-mm-dd" date and mid(9) the
                // "hh:nn:ss" time.
                const QString b = a.value("--from").replace(QLatin1Char(';'), QLatin1Char(' '));
                const QString e = a.value("--to").replace(QLatin1Char(';'), QLatin1Char(' '));
                QString caption;
                const QString problem =
                    TotalsTable::intervalError(b.left(8), b.mid(9), e.left(8), e.mid(9), &caption);
                if (!problem.isEmpty()) {
                    err(problem.trimmed());
                    return CliCommands::kUsage;
                }
                TotalsTable totals;
                Progress quiet;
                // Reads the file again with a silent Progress; every Result is handled, and only
                // Built goes on.
                switch (totals.build(*file, values, b, e, quiet)) {
                    case TotalsTable::Result::Built:
                        break;
                    case TotalsTable::Result::NoTotalisers:
                        err(TotalsTable::noTotalisersText());
                        return CliCommands::kUsage;
                    case TotalsTable::Result::ReadFailed:
                        err(HeadingMessages::message(file->kind(), 1));
                        return 1;
                }
                // Fewer than two rows counts as an empty interval.
                if (totals.rows.size() < 2) {
                    err(QStringLiteral("No record lies in the interval."));
                    return 1;
                }
                QList<int> totalWidths;
                for (const int c : totals.columns) {
                    totalWidths << widths.value(c, 120);
                }
                doc = ReportContent::totalsPrint(totals, totalWidths, graph->titleLines(), user,
                                                 file->name, description);
            }
            // Table and totals documents are written here and return; graph and log documents fall
            // through to the shared write below.
            QString why;
            CliProgress progress;  // a line on a terminal: the pages take a while
            if (!ReportPrinter::writePdf(*doc, output, &why, &progress)) {
                err(WriteFailure::message(output, why));
                return CliCommands::kWriteFailed;
            }
            return 0;
        }
    }
    // The shared write for log and graph documents.
    QString why;
    CliProgress progress;
    if (!ReportPrinter::writePdf(*doc, output, &why, &progress)) {
        err(WriteFailure::message(output, why));
        return CliCommands::kWriteFailed;
    }
    return 0;
}

}  // namespace k417
