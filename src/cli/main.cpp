// k417rp-cli: the headless twin of the desktop program; the same core work from a command line.
#include <QApplication>
#include <QCoreApplication>
#include <cstdio>
#include <memory>

#include "CliCommands.h"
#include "LinkCommands.h"
#include "PlotCommand.h"
#include "SelectionCommands.h"
#include "shell/ProgramFolder.h"

using namespace k417;

int main(int argc, char** argv) {
    // Drawing a graph needs the widget toolkit; it draws off screen.
    bool plot = false;
    for (int i = 1; i < argc; ++i) {
        plot = plot || QByteArray(argv[i]) == "plot";
    }
    std::unique_ptr<QCoreApplication> app;
    if (plot) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        app = std::make_unique<QApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QStringList args = app->arguments();
    args.removeFirst();

    QString home;
    if (args.size() >= 2 && args[0] == "--home") {
        args.removeFirst();
        home = args.takeFirst();
    }
    ProgramFolder::set(ProgramFolder::resolve(home));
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
    if (command == "--help" || command == "help") {
        CliCommands::usage(nullptr);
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
    if (command == "archive-info") {
        return LinkCommands::archiveInfo(linkOptions, args);
    }
    if (command == "plot") {
        return PlotCommand::run(args);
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
    return CliCommands::usage(qPrintable("unknown COMMAND " + command));
}
