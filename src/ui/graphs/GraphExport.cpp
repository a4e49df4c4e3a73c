#include "graphs/GraphExport.h"

#include <qcustomplot.h>

#include "archive/CLSplik.h"
#include "archive/CLSpliksumsred.h"
#include "graphs/TFRMnawykres.h"
#include "graphs/TFRMnawykresSS.h"
#include "graphs/TFRMwykres.h"
#include "graphs/ValueSettings.h"
#include "shell/Cp1250.h"
#include "shell/IniFile.h"
#include "shell/ProgramFolder.h"
#include "shell/Progress.h"

namespace k417 {

bool GraphExport::write(const ArchiveFile& file, const QList<int>& indices, const QString& user,
                        int page, const QSize& size, const QString& target, QString& error) {
    const bool hourly = file.kind() == FileKind::Hourly;
    const int available =
        hourly
            ? int(TFRMnawykresSS::availableValues(static_cast<const CLSpliksumsred&>(file)).size())
            : int(TFRMnawykres::availableValues(static_cast<const CLSplik&>(file)).size());
    const QString section = ValueSettings::section(user, Cp1250::decode(file.deviceAddress));
    IniFile ini(ProgramFolder::file(QStringLiteral("K417-RP.cfg")));
    QList<KanWyk> values;
    for (int i : indices) {
        if (i < 0 || i >= available) {
            error = QStringLiteral("the file has %1 values to choose from").arg(available);
            return false;
        }
        KanWyk v = hourly ? TFRMnawykresSS::valueFor(static_cast<const CLSpliksumsred&>(file), i)
                          : TFRMnawykres::valueFor(static_cast<const CLSplik&>(file), i);
        ValueSettings::load(ini, section, v);
        values << v;
    }
    TFRMwykres graph(file, values, section);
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
