// k417rp: the desktop program.
#include "archive/CodeLetters.h"
#include "shell/ProgramFolder.h"
#include "shell/QtPrompts.h"
#include "shell/ShellApplication.h"
#include "shell/TFG.h"
#include "shell/TempFiles.h"

using namespace k417;

int main(int argc, char** argv) {
    ShellApplication app(argc, argv);
    TempFiles::installSignalHandlers();
    QtPrompts prompts;
    Prompts::install(&prompts);
    try {
        QString home;
        const QStringList args = app.arguments();
        const int at = static_cast<int>(args.indexOf(QStringLiteral("--home")));
        if (at > 0 && at + 1 < args.size()) {
            home = args[at + 1];
        }
        ProgramFolder::set(ProgramFolder::resolve(home));
        CodeLetters::load();  // the device's letters, once learned
        TFG window;
        if (!window.start()) {
            return 0;
        }
        return app.exec();
    } catch (...) {
        // During start-up there is no program to go on with.
        ShellApplication::showException(std::current_exception());
        return 1;
    }
}
