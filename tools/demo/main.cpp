// k417-demo: the pictures and the visualization layout of the demo plant that k417-sim
// measures, for "./scripts/run --demo".
#include <QGuiApplication>
#include <cstdio>
#include <cstring>

#include "DemoPlant.h"

using namespace k417;

namespace {

const char kUsage[] =
    "usage: k417-demo HOME ADDRESS\n"
    "  writes HOME/pictures/plant-L.png and the layout of ADDRESS into\n"
    "  HOME/K417-RP.wz (unless that address has a layout already)\n";

}  // namespace

int main(int argc, char** argv) {
    // Help and version are answered before any QGuiApplication exists, and only when they are the
    // sole argument.
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::fputs("k417-demo " K417RP_VERSION "\n", stdout);
        return 0;
    }
    // Set before the application is constructed, so the offscreen platform is used and no display
    // is needed for drawing.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Expects exactly HOME and ADDRESS after the program name, or exits with status 64.
    if (args.size() != 3) {
        std::fputs(kUsage, stderr);
        return 64;
    }
    QString message;
    const DemoPlant::Outcome outcome = DemoPlant::write(args[1], args[2], message);
    // Failed prints to stderr and exits with 74, while Written and Kept both print their message
    // and exit with 0.
    if (outcome == DemoPlant::Outcome::Failed) {
        std::fprintf(stderr, "k417-demo: %s\n", qPrintable(message));
        return 74;
    }
    std::printf("%s\n", qPrintable(message));
    return 0;
}
