// k417rp-cli: the headless twin of the desktop program; the same core work from a command line.
#include <QCoreApplication>
#include <cstdio>

#include "CliCommands.h"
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
    return CliCommands::usage(qPrintable("unknown COMMAND " + command));
}
