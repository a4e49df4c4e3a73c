#include "graphs/GraphExport.h"

#include <qcustomplot.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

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

std::unique_ptr<TFRMwykres> GraphExport::open(const ArchiveFile& file, const QList<int>& indices,
                                              const QString& user, const QSize& size,
                                              QList<KanWyk>& values, QString& error) {
    const QStringList available = GraphValues::available(file);
    const QString section = ValueSettings::section(user, Cp1250::decode(file.deviceAddress));
    // The user's settings are read, never written: drawing a file changes nothing on disk.
    const IniFile ini(ProgramFolder::configFile());
    values.clear();
    for (int i : indices) {
        if (i < 0 || i >= available.size()) {
            error = QStringLiteral("the file has %1 values to choose from").arg(available.size());
            return nullptr;
        }
        KanWyk v = GraphValues::valueFor(file, i);
        ValueSettings::load(ini, section, v);
        values << v;
    }
    auto graph = std::make_unique<TFRMwykres>(file, values, section,
                                              GraphSettings::read(ini, section), false);
    graph->resize(size);
    Progress silent;
    graph->wczytaj_dane(silent);
    return graph;
}

bool GraphExport::write(const ArchiveFile& file, const QList<int>& indices, const QString& user,
                        int page, const QSize& size, const QString& target, QString& error,
                        bool& writeFailed) {
    writeFailed = false;
    QList<KanWyk> values;
    std::unique_ptr<TFRMwykres> graph = open(file, indices, user, size, values, error);
    if (!graph) {
        return false;
    }
    if (page > 1) {
        for (int p = 1; p < page && p < graph->screenCount(); ++p) {
            graph->ButtonNextClick();
        }
    }
    QCustomPlot* chart = graph->chart();
    // A picture sent on its own explains itself: each shown value's symbol, unit and caption
    // beside its colour, under the title lines.
    chart->legend->clearItems();
    for (int i = 0; i < chart->graphCount() && i < values.size(); ++i) {
        QCPGraph* g = chart->graph(i);
        g->setName(values[i].opis);
        if (values[i].onoff && g->visible()) {
            g->addToLegend();
        }
    }
    chart->legend->setVisible(chart->legend->itemCount() > 0);
    chart->legend->setBrush(QColor(255, 255, 255, 220));
    chart->axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignTop | Qt::AlignRight);
    // Drawn to a file beside the target, then renamed over it: a failed write leaves
    // whatever was there.
    QTemporaryFile aside(QFileInfo(target).absoluteDir().filePath(QStringLiteral("plot-XXXXXX")));
    if (!aside.open()) {
        writeFailed = true;
        error = aside.errorString();
        return false;
    }
    aside.close();
    const bool drawn = target.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)
                           ? chart->savePdf(aside.fileName(), size.width(), size.height())
                           : chart->savePng(aside.fileName(), size.width(), size.height());
    if (!drawn || QFileInfo(aside.fileName()).size() == 0) {
        writeFailed = true;
        error = QStringLiteral("The picture could not be written.");
        return false;
    }
    aside.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                         QFileDevice::ReadOther);
    if (std::rename(QFile::encodeName(aside.fileName()).constData(),
                    QFile::encodeName(target).constData()) != 0) {
        writeFailed = true;
        error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    aside.setAutoRemove(false);
    return true;
}

}  // namespace k417
