// k417rp-plot: the graph of chosen values of an archive to a PNG or PDF file, and the print
// preview's reports to PDF, drawn off screen with the desktop program's own code. k417rp-cli
// hands its "plot" and "report" commands here.
#include <QApplication>
#include <cstdio>
#include <cstring>

#include "CliHelp.h"
#include "PlotCommand.h"
#include "ReportCommand.h"
#include "shell/ProgramFolder.h"
#include "shell/TempFiles.h"

using namespace k417;

namespace {

QtMessageHandler qtDefault = nullptr;

// A script reading stderr sees the program's own messages: Qt's note that it made up a
// runtime folder (no desktop session) is no concern of this program's user.
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && text.startsWith(QLatin1String("QStandardPaths: "))) {
        return;
    }
    if (qtDefault) {
        qtDefault(type, context, text);
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(text));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(
            "usage: k417rp-plot [--home DIR] plot|report ...\n"
            "The drawing helper of k417rp-cli: its plot and report commands run here,\n"
            "off screen, with the desktop program's own drawing. Run them through\n"
            "k417rp-cli; the options are the same.\n\n",
            stdout);
        std::fputs(qPrintable(CliHelp::command(QStringLiteral("plot")) + QLatin1Char('\n') +
                              CliHelp::command(QStringLiteral("report"))),
                   stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::fputs("k417rp-plot " K417RP_VERSION "\n", stdout);
        return 0;
    }
    qtDefault = qInstallMessageHandler(quietHandler);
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
    // A usage error shows this command's usage alone.
    CliHelp::setCurrent(!args.isEmpty() && args[0] == QLatin1String("report")
                            ? QStringLiteral("report")
                            : QStringLiteral("plot"));
    if (!args.isEmpty() && args[0] == QLatin1String("report")) {
        args.removeFirst();
        return ReportCommand::run(args);
    }
    if (!args.isEmpty() && args[0] == QLatin1String("plot")) {
        args.removeFirst();
    }
    return PlotCommand::run(args);
}
