#include "graphs/GraphExport.h"

#include <qcustomplot.h>

#include "archive/ArchiveFile.h"
#include "graphs/GraphSettings.h"
#include "graphs/GraphValues.h"
#include "graphs/TFRMwykres.h"
#include "graphs/ValueSettings.h"
#include "shell/Cp1250.h"
#include "shell/IniFile.h"
#include "shell/ProgramFolder.h"
#include "shell/Progress.h"

namespace k417 {

bool GraphExport::write(const ArchiveFile& file, const QList<int>& indices, const QString& user,
                        int page, const QSize& size, const QString& target, QString& error) {
    const QStringList available = GraphValues::available(file);
    const QString section = ValueSettings::section(user, Cp1250::decode(file.deviceAddress));
    // The user's settings are read, never written: drawing a file changes nothing on disk.
    const IniFile ini(ProgramFolder::configFile());
    QList<KanWyk> values;
    for (int i : indices) {
        if (i < 0 || i >= available.size()) {
            error = QStringLiteral("the file has %1 values to choose from").arg(available.size());
            return false;
        }
        KanWyk v = GraphValues::valueFor(file, i);
        ValueSettings::load(ini, section, v);
        values << v;
    }
    TFRMwykres graph(file, values, section, GraphSettings::read(ini, section), false);
    graph.resize(size);
    Progress silent;
    graph.wczytaj_dane(silent);
    if (page > 1) {
        for (int p = 1; p < page && p < graph.screenCount(); ++p) {
            graph.ButtonNextClick();
        }
    }
    QCustomPlot* chart = graph.chart();
    const bool ok = target.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)
                        ? chart->savePdf(target, size.width(), size.height())
                        : chart->savePng(target, size.width(), size.height());
    if (!ok) {
        error = QStringLiteral("cannot write ") + target;
    }
    return ok;
}

}  // namespace k417
