// k417-demo: the pictures and the visualization layout of the demo plant that k417-sim
// measures, for "./scripts/run --demo".
#include <QDir>
#include <QGuiApplication>
#include <cstdio>

#include "DeviceSimulator.h"
#include "PlantPicture.h"
#include "readings/ReadingTables.h"
#include "readings/VisualLayout.h"

using namespace k417;

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fputs(
            "usage: k417-demo HOME ADDRESS\n"
            "  writes HOME/pictures/plant-L.png and the layout of ADDRESS into\n"
            "  HOME/K417-RP.wz (unless that address has a layout already)\n",
            stderr);
        return 64;
    }
    const QDir home(args[1]);
    const QString address = args[2].rightJustified(2, QLatin1Char('0'));
    VisualLayout layout(home.filePath(QStringLiteral("K417-RP.wz")), address);
    if (layout.exists()) {
        std::printf("layout of address %s kept\n", qPrintable(address));
        return 0;
    }
    ReadingTables tables;
    tables.addValueCaptions(DeviceSimulator::valueCaptions());
    tables.addTotaliserCaptions(DeviceSimulator::totaliserCaptions());
    home.mkpath(QStringLiteral("pictures"));
    for (int g = 0; g < ReadingTables::kGroups; ++g) {
        const QChar letter = QLatin1Char(ReadingTables::letters()[g]);
        QList<KN_WZ> values;
        QList<KN_WZ> totals;
        for (int i = 0; i < tables.elements.size(); ++i) {
            if (tables.elements[i].group() == letter) {
                (i < tables.processCount ? values : totals) << tables.elements[i];
            }
        }
        if (values.isEmpty()) {
            layout.setGroup(g, {false, QString()});
            continue;
        }
        const PlantPicture picture(letter, int(values.size()));
        const QString path = home.filePath(QStringLiteral("pictures/plant-") + letter + ".png");
        if (!picture.image().save(path)) {
            std::fprintf(stderr, "k417-demo: cannot write %s\n", qPrintable(path));
            return 74;
        }
        layout.setGroup(g, {true, path});
        for (int i = 0; i < values.size(); ++i) {
            KN_WZ e = values[i];
            e.visible = true;
            e.left = picture.valuePlace(i).x();
            e.top = picture.valuePlace(i).y();
            layout.setElement(letter, e);
        }
        for (int i = 0; i < totals.size(); ++i) {
            KN_WZ e = totals[i];
            e.visible = true;
            e.left = picture.totalPlace(i).x();
            e.top = picture.totalPlace(i).y();
            layout.setElement(letter, e);
        }
    }
    QString why;
    if (!layout.save(&why)) {
        std::fprintf(stderr, "k417-demo: %s\n", qPrintable(why));
        return 74;
    }
    std::printf("pictures and layout of address %s written\n", qPrintable(address));
    return 0;
}
