// k417rp-cli: the headless twin of the desktop program; the same core work from a command line.
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <memory>

#include "ArchiveCommands.h"
#include "CardFileCommands.h"
#include "CliCommands.h"
#include "CliHelp.h"
#include "CollectCommand.h"
#include "ControlCommand.h"
#include "ExportCommand.h"
#include "LettersCommand.h"
#include "LinkCommands.h"
#include "LogCommands.h"
#include "PollCommand.h"
#include "SelectionCommands.h"
#include "StatusCommand.h"
#include "archive/CodeLetters.h"
#include "shell/ProgramFolder.h"
#include "shell/TempFiles.h"

using namespace k417;

namespace {

// Drawing a graph needs the widget libraries: k417rp-plot beside this program does it, so
// every other command runs where they are not installed.
int runPlot(char** argv) {
    const QString plot = QCoreApplication::applicationDirPath() + QStringLiteral("/k417rp-plot");
    const QByteArray path = QFile::encodeName(plot);
    argv[0] = const_cast<char*>(path.constData());
    ::execv(path.constData(), argv);
    std::fprintf(stderr,
                 "k417rp-cli: plot needs %s (it draws with the desktop program's libraries)\n",
                 path.constData());
    return 69;
}

}  // namespace

int main(int argc, char** argv) {
    auto app = std::make_unique<QCoreApplication>(argc, argv);
    TempFiles::installSignalHandlers();
    QStringList args = app->arguments();
    args.removeFirst();

    QString home;
    if (args.size() >= 2 && args[0] == "--home") {
        args.removeFirst();
        home = args.takeFirst();
    }
    ProgramFolder::set(ProgramFolder::resolve(home));
    bool usable = true;
    CodeLetters::load(&usable);
    if (!usable) {
        std::fputs(
            "k417rp-cli: [Program] CodeLetters of K417-RP.cfg is unusable; the "
            "program's own letters are used\n",
            stderr);
    }
    // Link options stand before the command.
    QStringList linkOptions;
    while (args.size() >= 2 && LinkCommands::isLinkOption(args[0])) {
        linkOptions << args.takeFirst();
        linkOptions << args.takeFirst();
    }

    if (args.isEmpty()) {
        return CliCommands::usage("no COMMAND");
    }
    const QString command = args.takeFirst();
    if (command == "--help" || command == "-h" || command == "help") {
        std::fputs(qPrintable(CliHelp::usage()), stdout);
        return 0;
    }
    if (command == "--version") {
        std::fputs(qPrintable(CliHelp::version()), stdout);
        return 0;
    }
    CliHelp::setCurrent(command);
    if (!args.isEmpty() && (args[0] == "--help" || args[0] == "-h") &&
        !CliHelp::command(command).isEmpty()) {
        std::fputs(qPrintable(CliHelp::command(command)), stdout);
        return 0;
    }
    if (command == "crc") {
        return CliCommands::crc(args);
    }
    if (command == "info") {
        return CliCommands::info(args);
    }
    if (command == "check") {
        return CliCommands::check(args);
    }
    if (command == "raw") {
        return LinkCommands::raw(linkOptions, args);
    }
    if (command == "learn-letters") {
        return LettersCommand::run(args);
    }
    if (command == "collect") {
        return CollectCommand::run(linkOptions, args);
    }
    if (command == "export") {
        return ExportCommand::run(args);
    }
    if (command == "poll") {
        return PollCommand::run(linkOptions, args);
    }
    if (command == "control") {
        return ControlCommand::run(linkOptions, args);
    }
    if (command == "status") {
        return StatusCommand::run(linkOptions, args);
    }
    if (command == "read-archive") {
        return ArchiveCommands::readArchive(linkOptions, args);
    }
    if (command == "read-log") {
        return LogCommands::readLog(linkOptions, args);
    }
    if (command == "file-sizes") {
        return CardFileCommands::fileSizes(linkOptions, args);
    }
    if (command == "read-file") {
        return CardFileCommands::readFile(linkOptions, args);
    }
    if (command == "archive-info") {
        return LinkCommands::archiveInfo(linkOptions, args);
    }
    if (command == "plot" || command == "report") {
        return runPlot(argv);
    }
    if (command == "oldest-newest") {
        return SelectionCommands::oldestNewest(args);
    }
    if (command == "sort") {
        return SelectionCommands::sort(args);
    }
    if (command == "select-dates") {
        return SelectionCommands::selectDates(args);
    }
    if (command == "select-values") {
        return SelectionCommands::selectValues(args);
    }
    if (command == "aggregate") {
        return SelectionCommands::aggregate(args);
    }
    if (command == "combine") {
        return SelectionCommands::combine(args);
    }
    CliHelp::setCurrent(QString());
    return CliCommands::usage(qPrintable("unknown COMMAND " + command));
}
