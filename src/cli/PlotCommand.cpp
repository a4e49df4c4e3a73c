/*
 * Draws the chosen values of a main or hourly archive into a PNG or PDF through GraphExport. All
 * numeric options are parsed first and checked once, and the output is kept from writing over its
 * own input. The file is then probed, opened and, if asked, moved to a set. The result of the
 * export becomes one of four exit statuses: 0, 1 for a file that ended early, kWriteFailed, or
 * kUsage for any other refusal.
 */
#include "PlotCommand.h"

#include <QFileInfo>
#include <cstdio>
#include <memory>

#include "CliCommands.h"
#include "CliOptions.h"
#include "archive/ArchiveFile.h"
#include "archive/CodeLetters.h"
#include "archive/FileKindProbe.h"
#include "archive/HeadingMessages.h"
#include "archive/SameFile.h"
#include "graphs/GraphExport.h"
#include "selection/SelectionFrame.h"
#include "shell/WriteFailure.h"

namespace k417 {

int PlotCommand::run(const QStringList& args) {
    const char* usage =
        "plot FILE --value I [--value I ...] [--set N] [--page P] [--size WxH] [--user U] "
        "-o OUT.png|OUT.pdf";
    CliOptions a;
    if (!a.parse(args, {}, {"--value", "--set", "--page", "--user", "--size", "-o"}) ||
        a.positional.size() != 1) {
        return CliCommands::usage(a.problem().isEmpty() ? usage : qPrintable(a.problem()));
    }
    bool ok = true;
    // A null text (the option not given) gives the fallback. Any text that is not an integer
    // clears ok, so every bad number ends in the one usage check below.
    auto number = [&ok](const QString& text, int fallback) {
        if (text.isNull()) {
            return fallback;
        }
        bool good = false;
        const int n = text.toInt(&good);
        ok = ok && good;
        return n;
    };
    QList<int> values;
    for (const QString& v : a.values("--value")) {
        values << number(v, 0);
    }
    const int set = number(a.value("--set"), 0);
    const int page = number(a.value("--page"), 1);
    const QString user = a.has("--user") ? a.value("--user") : QStringLiteral("ADMIN");
    QSize size(1400, 900);
    if (a.has("--size")) {
        const QStringList wh = a.value("--size").split(QLatin1Char('x'));
        // "800x600" gives 800 by 600. "800" leaves the second part null, so the height falls back
        // to 0 and fails the check, and "800x600x2" fails the size() == 2 test.
        size = QSize(number(wh.value(0), 0), number(wh.value(1), 0));
        ok = ok && wh.size() == 2 && size.width() > 0 && size.height() > 0;
    }
    const QString file = a.positional[0];
    const QString output = a.value("-o");
    if (!ok || output.isEmpty() || values.isEmpty()) {
        return CliCommands::usage(usage);
    }
    // The drawing never goes over what it is drawn from.
    if (output == file || SameFile::check(output, file)) {
        std::fprintf(stderr, "%s\n",
                     qPrintable(SelectionFrame::refusalMessage(QFileInfo(file).fileName())));
        return CliCommands::kSaveRefused;
    }
    FileKind kind = FileKind::Main;
    FileKindProbe::detect(file, kind);
    // Only Main and Hourly can be plotted. Event and authorization logs exit with kUsage.
    if (kind != FileKind::Main && kind != FileKind::Hourly) {
        std::fputs("GRAPH functions are not available for log files.\n", stderr);
        return CliCommands::kUsage;
    }
    int code = 0;
    std::unique_ptr<ArchiveFile> archive =
        FileKindProbe::open(kind, file, CodeLetters::load(), code);
    // readSet runs only when the file opened, and a non-zero code from either step is told and
    // becomes the exit status.
    if (code == 0 && set > 0) {
        code = archive->readSet(set);
    }
    if (code != 0) {
        std::fprintf(stderr, "%s\n", qPrintable(HeadingMessages::message(kind, code)));
        return code;
    }
    QString error;
    bool writeFailed = false;
    bool unreadable = false;
    if (!GraphExport::write(*archive, values, user, page, size, output, error, writeFailed,
                            &unreadable)) {
        // An unreadable file is checked first. Otherwise writeFailed decides between the
        // write-failure message with kWriteFailed and the prefixed error with kUsage.
        if (unreadable) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;  // the file ended before its last record
        }
        std::fprintf(stderr, "%s\n",
                     qPrintable(writeFailed ? WriteFailure::message(output, error)
                                            : QStringLiteral("k417rp-cli: ") + error));
        return writeFailed ? CliCommands::kWriteFailed : CliCommands::kUsage;
    }
    return 0;
}

}  // namespace k417
