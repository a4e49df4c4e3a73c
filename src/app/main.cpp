// k417rp: the desktop program.
#include <cstdio>
#include <cstring>

#include "DemoMode.h"
#include "shell/ProgramFolder.h"
#include "shell/QtPrompts.h"
#include "shell/ShellApplication.h"
#include "shell/TFG.h"
#include "shell/TempFiles.h"

using namespace k417;

namespace {

// The text printed by --help or -h. It is written to stdout before any Qt object exists.
const char kUsage[] =
    "usage: k417rp [--home DIR] [--demo]\n"
    "The desktop program for K417 flow computers: reads current values, archives, logs and\n"
    "card files from the device over RS485 (a serial port or an RS485/Ethernet converter on\n"
    "TCP), controls archiving, and opens the archive files the device writes to check, graph,\n"
    "tabulate, print and derive new files from them.\n"
    "\n"
    "  --home DIR   the program folder: settings (K417-RP.cfg), users (K417-RP.dat) and\n"
    "               work files. Default: $K417RP_HOME, else the program's own folder when\n"
    "               writable, else ~/.local/share/K417-RP.\n"
    "  --demo       try it without a device: sample files of all four kinds in\n"
    "               DIR/samples, the device simulator k417-sim on loopback as device 03\n"
    "               (ADMIN's \" Transmission... \" settings point at it) and the pictures of\n"
    "               the plant it measures. The simulator ends with the program.\n"
    "  -h, --help   this text\n"
    "  --version    the program's version\n"
    "\n"
    "Log in as ADMIN; the first password is described in the README. F1 in the main window\n"
    "lists the keys. k417rp-cli does the same work from a terminal or a script.\n";

}  // namespace

int main(int argc, char** argv) {
    // Answered before anything needs a display.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::fputs("k417rp " K417RP_VERSION "\n", stdout);
            return 0;
        }
    }
    // The signal handlers and the Qt prompts are installed before any code that may create
    // temporary files or ask the user.
    ShellApplication app(argc, argv);
    TempFiles::installSignalHandlers();
    QtPrompts prompts;
    Prompts::install(&prompts);
    try {
        QString home;
        const QStringList args = app.arguments();
        // --home takes the argument after it. It must not be the program name at index 0, and a
        // trailing --home with nothing after it leaves home empty for resolve to decide.
        const int at = static_cast<int>(args.indexOf(QStringLiteral("--home")));
        if (at > 0 && at + 1 < args.size()) {
            home = args[at + 1];
        }
        ProgramFolder::set(ProgramFolder::resolve(home));
        // Declared outside the if so that it lives until main returns. Its destructor then ends
        // the simulator at whatever point main returns.
        DemoMode demo;
        if (args.contains(QStringLiteral("--demo"))) {
            QString error;
            // A demo that fails to start ends the program with status 1, and the reason goes to
            // stderr.
            if (!demo.start(ProgramFolder::path(), error)) {
                std::fprintf(stderr, "k417rp --demo: %s\n", qPrintable(error));
                return 1;
            }
            std::fputs(qPrintable(demo.summary()), stdout);
            std::fflush(stdout);
        }
        TFG window;
        // A start that returns false ends the program with status 0, without entering the event
        // loop.
        if (!window.start()) {
            return 0;
        }
        return app.exec();
    } catch (...) {
        // During start-up there is no program to go on with.
        ShellApplication::showException(std::current_exception());
        // Any exception from start-up is shown to the user, and the process ends with status 1.
        return 1;
    }
}
