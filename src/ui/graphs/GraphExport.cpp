#include "graphs/GraphExport.h"

#include <qcustomplot.h>

#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "archive/ArchiveFile.h"
#include "archive/HeadingMessages.h"
#include "graphs/GraphSettings.h"
#include "graphs/GraphValues.h"
#include "graphs/TFRMwykres.h"
#include "graphs/ValueSettings.h"
#include "shell/Cp1250.h"
#include "shell/IniFile.h"
#include "shell/ProgramFolder.h"
#include "shell/Progress.h"
#include "shell/ReasonFile.h"
#include "shell/WorkFile.h"

namespace k417 {

std::unique_ptr<TFRMwykres> GraphExport::open(const ArchiveFile& file, const QList<int>& indices,
                                              const QString& user, const QSize& size,
                                              QList<KanWyk>& values, QString& error,
                                              bool* unreadable) {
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
        QList<quint32> taken;
        for (const KanWyk& chosen : values) {
            taken << chosen.kolor;
        }
        ValueSettings::load(ini, section, v, taken);
        values << v;
    }
    auto graph = std::make_unique<TFRMwykres>(file, values, section,
                                              GraphSettings::read(ini, section), false);
    graph->resize(size);
    Progress silent;
    graph->wczytaj_dane(silent);
    if (graph->readFailed()) {
        error = HeadingMessages::message(file.kind(), 1);
        if (unreadable) {
            *unreadable = true;
        }
        return nullptr;
    }
    return graph;
}

void GraphExport::addLegend(QCustomPlot* chart, const QList<KanWyk>& values) {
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
    // Below the plot, never over the data: in rows of up to three values.
    if (chart->legend->itemCount() > 0) {
        chart->axisRect()->insetLayout()->take(chart->legend);
        const int row = chart->plotLayout()->rowCount();
        chart->plotLayout()->addElement(row, 0, chart->legend);
        chart->plotLayout()->setRowStretchFactor(row, 0.001);
        chart->legend->setFillOrder(QCPLegend::foColumnsFirst);
        chart->legend->setWrap(3);
        chart->legend->setBorderPen(Qt::NoPen);
        chart->legend->setMargins(QMargins(8, 4, 8, 4));
        chart->legend->setVisible(true);
    }
}

bool GraphExport::write(const ArchiveFile& file, const QList<int>& indices, const QString& user,
                        int page, const QSize& size, const QString& target, QString& error,
                        bool& writeFailed, bool* unreadable) {
    writeFailed = false;
    QList<KanWyk> values;
    std::unique_ptr<TFRMwykres> graph = open(file, indices, user, size, values, error, unreadable);
    if (!graph) {
        return false;
    }
    if (page > 1) {
        graph->setPage(page);  // beyond the last screen: the last
    }
    QCustomPlot* chart = graph->chart();
    addLegend(chart, values);
    // Drawn to a file beside the target under a name of its own, then renamed over it: a
    // failed write leaves whatever was there, and nothing beside it.
    QString work;
    const int fd = WorkFile::create(target, work, error);
    if (fd < 0) {
        writeFailed = true;
        return false;
    }
    bool drawn = false;
    if (target.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        ::close(fd);
        drawn = chart->savePdf(work, size.width(), size.height(), QCP::epAllowCosmetic,
                               QStringLiteral("K417-RP"), QStringLiteral("Graph - ") + file.name);
        error = QStringLiteral("The picture could not be written.");
    } else {
        ReasonFile out;
        if (out.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered,
                     QFileDevice::AutoCloseHandle)) {
            drawn = chart->toPixmap(size.width(), size.height()).save(&out, "PNG") &&
                    out.error() == QFileDevice::NoError;
            error = out.errorString();  // close() forgets it
            out.close();
            drawn = drawn && out.error() == QFileDevice::NoError;
        } else {
            ::close(fd);
            error = out.errorString();
        }
    }
    if (!drawn || QFileInfo(work).size() == 0) {
        WorkFile::discard(work);
        writeFailed = true;
        return false;
    }
    // A file changed while it was drawn (a collection appending to it) gives no picture: what
    // was drawn may be of neither the file before nor after.
    if (!graph->mayRead()) {
        WorkFile::discard(work);
        error = TFRMwykres::changedText(file.name);
        if (unreadable) {
            *unreadable = true;
        }
        return false;
    }
    error.clear();
    if (!WorkFile::putInPlace(work, target, error)) {
        writeFailed = true;
        return false;
    }
    return true;
}

}  // namespace k417
