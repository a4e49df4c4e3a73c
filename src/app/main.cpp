// k417rp: the desktop program.
#include <QApplication>

#include "shell/ProgramFolder.h"
#include "shell/QtPrompts.h"
#include "shell/TFG.h"

using namespace k417;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QString home;
    const QStringList args = app.arguments();
    const int at = static_cast<int>(args.indexOf(QStringLiteral("--home")));
    if (at > 0 && at + 1 < args.size()) {
        home = args[at + 1];
    }
    ProgramFolder::set(ProgramFolder::resolve(home));

    QtPrompts prompts;
    Prompts::install(&prompts);
    TFG window;
    if (!window.start()) {
        return 0;
    }
    return app.exec();
}
