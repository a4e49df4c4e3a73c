/*
 * Builds the demo plant for one device address. For each reading group that has process values, it
 * draws a PlantPicture, saves it as a PNG under pictures/, and places the group's value and
 * totaliser boxes on it in the VisualLayout of K417-RP.wz. The layout is saved only once, after
 * all groups are handled. A failure while writing a picture therefore returns before the layout
 * file changes, although pictures of earlier groups stay on disk. An address whose layout exists
 * already is left untouched.
 */
#include "DemoPlant.h"

#include <QBuffer>
#include <QDir>

#include "DeviceSimulator.h"
#include "PlantPicture.h"
#include "readings/ReadingTables.h"
#include "readings/VisualLayout.h"
#include "shell/SaveFile.h"

namespace k417 {

DemoPlant::Outcome DemoPlant::write(const QString& folder, const QString& number,
                                    QString& message) {
    const QDir home(folder);
    // Pads short numbers to two digits, so "3" becomes "03"; longer numbers stay whole, since
    // rightJustified does not cut them here.
    const QString address = number.rightJustified(2, QLatin1Char('0'));
    VisualLayout layout(home.filePath(QStringLiteral("K417-RP.wz")), address);
    // Checked before anything is drawn or written, so a kept address also keeps its existing
    // pictures.
    if (layout.exists()) {
        message = QStringLiteral("layout of address ") + address + QStringLiteral(" kept");
        return Outcome::Kept;
    }
    ReadingTables tables;
    tables.addValueCaptions(DeviceSimulator::valueCaptions());
    tables.addTotaliserCaptions(DeviceSimulator::totaliserCaptions());
    home.mkpath(QStringLiteral("pictures"));
    for (int g = 0; g < ReadingTables::kGroups; ++g) {
        const QChar letter = QLatin1Char(ReadingTables::letters()[g]);
        QList<KN_WZ> values;
        QList<KN_WZ> totals;
        // Elements are split by their index in tables.elements: those below processCount are
        // process values, the rest are totalisers of the same group letter.
        for (int i = 0; i < tables.elements.size(); ++i) {
            if (tables.elements[i].group() == letter) {
                (i < tables.processCount ? values : totals) << tables.elements[i];
            }
        }
        // A group with no process values is switched off and gets no picture, and any totalisers
        // it has are not placed either.
        if (values.isEmpty()) {
            layout.setGroup(g, {false, QString()});
            continue;
        }
        const PlantPicture picture(letter, int(values.size()));
        const QString path = home.filePath(QStringLiteral("pictures/plant-") + letter + ".png");
        // Drawn in memory, written aside and put in place whole.
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        SaveFile out(path);
        // The PNG is first encoded into png in memory. SaveFile writes it aside and commit puts it
        // in place. If any step fails, the message takes the SaveFile error text and cancelWriting
        // drops the partial file.
        if (!picture.image().save(&buffer, "PNG") || !out.open() || out.write(png) != png.size() ||
            !out.commit()) {
            message = path + QStringLiteral(": ") + out.errorString();
            out.cancelWriting();
            return Outcome::Failed;
        }
        layout.setGroup(g, {true, path});
        // Each box where the picture leaves room for it.
        auto place = [&](const QList<KN_WZ>& elements, QPoint (PlantPicture::*at)(int) const) {
            for (int i = 0; i < elements.size(); ++i) {
                KN_WZ e = elements[i];
                e.visible = true;
                e.left = (picture.*at)(i).x();
                e.top = (picture.*at)(i).y();
                layout.setElement(letter, e);
            }
        };
        // at selects the position function, so one loop places process values by valuePlace and
        // totalisers by totalPlace, each by its index within its own list.
        place(values, &PlantPicture::valuePlace);
        place(totals, &PlantPicture::totalPlace);
    }
    QString why;
    // Only reached when every group succeeded; a save failure reports the reason the layout gave.
    if (!layout.save(&why)) {
        message = why;
        return Outcome::Failed;
    }
    message =
        QStringLiteral("pictures and layout of address ") + address + QStringLiteral(" written");
    return Outcome::Written;
}

}  // namespace k417
