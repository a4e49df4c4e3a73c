// k417rp-plot: the graph of chosen values of an archive to a PNG or PDF file, and the print
// preview's reports to PDF, drawn off screen with the desktop program's own code. k417rp-cli
// hands its "plot" and "report" commands here.
#include <QApplication>

#include "PlotCommand.h"
#include "ReportCommand.h"
#include "archive/CodeLetters.h"
#include "shell/ProgramFolder.h"
#include "shell/TempFiles.h"

using namespace k417;

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    TempFiles::installSignalHandlers();
    QStringList args = app.arguments();
    args.removeFirst();
    QString home;
    if (args.size() >= 2 && args[0] == QLatin1String("--home")) {
        args.removeFirst();
        home = args.takeFirst();
    }
    ProgramFolder::set(ProgramFolder::resolve(home));
    CodeLetters::load();
    if (!args.isEmpty() && args[0] == QLatin1String("report")) {
        args.removeFirst();
        return ReportCommand::run(args);
    }
    if (!args.isEmpty() && args[0] == QLatin1String("plot")) {
        args.removeFirst();
    }
    return PlotCommand::run(args);
}
