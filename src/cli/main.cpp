// k417rp-cli: the headless twin of the desktop program; the same core work from a command line.
#include <QCoreApplication>
#include <cstdio>

#include "CliCommands.h"
#include "SelectionCommands.h"
#include "shell/ProgramFolder.h"

using namespace k417;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    args.removeFirst();

    QString home;
    if (args.size() >= 2 && args[0] == "--home") {
        args.removeFirst();
        home = args.takeFirst();
    }
    ProgramFolder::set(ProgramFolder::resolve(home));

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
