/*
 * Checks the export options, then opens the archive or log as the kind the probe reports and, if
 * asked, moves it to a given set. It then hands the file to CsvExport with the time range and the
 * valid-only filter, and maps each export result to a message and an exit status. The output may
 * not be the input file, so an export never writes over what it reads.
 */
#include "ExportCommand.h"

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
#include "reports/CsvExport.h"
#include "selection/SelectionFrame.h"
#include "shell/WriteFailure.h"

namespace k417 {

int ExportCommand::run(const QStringList& args) {
    const char* usage =
        "export FILE [--set N] [--from \"yy-mm-dd;hh:nn:ss\" --to \"yy-mm-dd;hh:nn:ss\"] "
        "[--valid-only] -o OUT.csv";
    CliOptions a;
    // -o is parsed as an option but is required: a missing or empty output is a usage error.
    if (!a.parse(args, {"--valid-only"}, {"--set", "--from", "--to", "-o"}) ||
        a.positional.size() != 1 || a.value("-o").isEmpty()) {
        return CliCommands::usage(a.problem().isEmpty() ? usage : qPrintable(a.problem()));
    }
    const QString path = a.positional[0];
    const QString output = a.value("-o");
    // The plain string compare catches identical spellings, and SameFile::check is asked about any
    // other spelling.
    if (output == path || SameFile::check(output, path)) {
        std::fprintf(stderr, "%s\n",
                     qPrintable(SelectionFrame::refusalMessage(QFileInfo(path).fileName())));
        return CliCommands::kSaveRefused;
    }
    CsvExport::Options options;
    options.validOnly = a.has("--valid-only");
    // Both bounds are parsed whenever either one is given, and a failure of either gives the same
    // usage message.
    if (a.has("--from") || a.has("--to")) {
        RecordTime from;
        RecordTime to;
        if (!from.parse(a.value("--from").toLatin1()) || !to.parse(a.value("--to").toLatin1())) {
            return CliCommands::usage("--from and --to take \"yy-mm-dd;hh:nn:ss\"");
        }
        options.ranged = true;
        options.from = from.sinceEpoch();
        options.to = to.sinceEpoch();
    }
    FileKind kind = FileKind::Main;
    // kind starts as Main and keeps that unless detect changes it. The return value of detect is
    // not used.
    FileKindProbe::detect(path, kind);
    int code = 0;
    std::unique_ptr<ArchiveFile> file = FileKindProbe::open(kind, path, CodeLetters::load(), code);
    bool ok = true;
    // An absent --set gives 0, which keeps the file as opened. A non-numeric or negative value is
    // a usage error.
    const int set = a.has("--set") ? a.value("--set").toInt(&ok) : 0;
    if (!ok || set < 0) {
        return CliCommands::usage(usage);
    }
    // readSet runs only when the file opened, and its code replaces the opening code. Any non-zero
    // code is told through HeadingMessages and becomes the exit status itself.
    if (code == 0 && set > 0) {
        code = file->readSet(set);
    }
    if (code != 0) {
        std::fprintf(stderr, "%s\n", qPrintable(HeadingMessages::message(kind, code)));
        return code;
    }
    CliProgress progress;
    QString error;
    switch (CsvExport::write(*file, options, output, error, progress)) {
        case CsvExport::Result::Written:
            return 0;
        // NoRecords exits 1, the same status as a read failure. Only a write failure has a status
        // of its own.
        case CsvExport::Result::NoRecords:
            std::fputs("No record to export.\n", stderr);
            return 1;
        case CsvExport::Result::ReadFailed:
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        case CsvExport::Result::WriteFailed:
            std::fprintf(stderr, "%s\n", qPrintable(WriteFailure::message(output, error)));
            return CliCommands::kWriteFailed;
    }
    return 1;
}

}  // namespace k417
