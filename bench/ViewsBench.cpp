// The archive views on large files, as a user meets them: the graph of 4 values of a
// 200 000-record, 8-channel archive opened, paged, zoomed and shown whole; and the check of a
// 300 000-record archive in its view beside the same check in core. K417_GRAPH_RECORDS and
// K417_CHECK_RECORDS change the sizes.
#include <benchmark/benchmark.h>
#include <qcustomplot.h>

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>

#include "FixtureGenerator.h"
#include "archive/ArchiveCheck.h"
#include "archive/CLSplik.h"
#include "archive/TFRMkontrola.h"
#include "graphs/TFRMnawykres.h"
#include "graphs/TFRMwykres.h"
#include "shell/OpenFileHost.h"
#include "shell/ProgramFolder.h"
#include "shell/Progress.h"

using namespace k417;

namespace {

// The process's resident memory now, from /proc.
double residentMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
        }
    }
    return -1;
}

qint64 sizeFrom(const char* variable, qint64 fallback) {
    return qEnvironmentVariableIsSet(variable) ? qEnvironmentVariable(variable).toLongLong()
                                               : fallback;
}

// The program folder of these benchmarks, with their archives.
QTemporaryDir& home() {
    static QTemporaryDir dir;
    ProgramFolder::set(dir.path());
    return dir;
}

QString archive(qint64 records) {
    const QString path = home().filePath(QStringLiteral("views-%1.txt").arg(records));
    if (!QFile::exists(path)) {
        FixtureSpec spec;
        spec.records = records;
        spec.channels = 8;
        FixtureGenerator(spec).write(path);
    }
    return path;
}

struct Host : OpenFileHost {
    std::unique_ptr<CLSplik> file;
    ArchiveFile* openFile() const override { return file.get(); }
    void replaceOpenFile(const QString&) override {}
    QString loggedUser() const override { return QStringLiteral("ADMIN"); }
    void installMenu(QMenuBar*) override {}
    void restoreMainMenu() override {}
};

// The value choice at a user's size, the rows (values) chosen that the file has.
void show(TFRMnawykres& frame, const QList<int>& rows) {
    frame.resize(1280, 900);
    frame.show();
    auto* list = frame.findChild<QListWidget*>("L_kan_dost");
    for (const int r : rows) {
        if (r < list->count()) {
            list->item(r)->setSelected(true);
        }
    }
    frame.findChild<QPushButton*>("Bkan_wybrane")->click();
}

void BM_GraphOpenPageZoomAll(benchmark::State& state) {
    const qint64 records = sizeFrom("K417_GRAPH_RECORDS", 200000);
    Host host;
    host.file = std::make_unique<CLSplik>(archive(records));
    host.file->ReadHeading();
    double open = 0, page = 0, zoom = 0, all = 0;
    for (auto _ : state) {
        TFRMnawykres frame(host, *host.file);
        show(frame, {0, 2, 4, 6});
        QElapsedTimer t;
        t.start();
        frame.findChild<QPushButton*>("Bstart")->click();
        frame.graph()->chart()->replot(QCustomPlot::rpImmediateRefresh);
        open += double(t.restart());
        frame.graph()->ButtonNextClick();
        frame.graph()->chart()->replot(QCustomPlot::rpImmediateRefresh);
        page += double(t.restart());
        frame.graph()->percentZoom(115);
        frame.graph()->chart()->replot(QCustomPlot::rpImmediateRefresh);
        zoom += double(t.restart());
        frame.graph()->TBwkr_calyClick();
        frame.graph()->chart()->replot(QCustomPlot::rpImmediateRefresh);
        all += double(t.restart());
    }
    const double n = double(state.iterations());
    state.counters["records"] = double(records);
    state.counters["open ms"] = open / n;
    state.counters["page ms"] = page / n;
    state.counters["zoom ms"] = zoom / n;
    state.counters["whole graph ms"] = all / n;
}

void BM_CheckInViewAndCore(benchmark::State& state) {
    const qint64 records = sizeFrom("K417_CHECK_RECORDS", 300000);
    CLSplik file(archive(records));
    file.ReadHeading();
    double core = 0, view = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        Progress silent;
        ArchiveCheck().run(file, silent);
        core += double(t.restart());
        TFRMkontrola check(file);
        check.show();
        check.findChild<QPushButton*>("Bstart")->click();
        view += double(t.restart());
        if (check.findChild<QLabel*>("LOKcrc")->text() != QString::number(records)) {
            state.SkipWithError("the view's count is not the file's");
        }
    }
    const double n = double(state.iterations());
    state.counters["records"] = double(records);
    state.counters["core ms"] = core / n;
    state.counters["view ms"] = view / n;
}

// The graph of all 8 values of the archive K417_GRAPH_FILE (a year of one-second records,
// say), as a user meets it: opened whole, then paged, zoomed, moved and shown whole again;
// each redraw timed, and the resident memory at the end. Run alone to see the memory the graph
// takes: --benchmark_filter=GraphOfAFile.
void BM_GraphOfAFile(benchmark::State& state) {
    const QString path = qEnvironmentVariable("K417_GRAPH_FILE");
    if (path.isEmpty()) {
        state.SkipWithError("K417_GRAPH_FILE names no archive");
        return;
    }
    Host host;
    host.file = std::make_unique<CLSplik>(path);
    if (host.file->ReadHeading() != 0) {
        state.SkipWithError("the archive's heading cannot be read");
        return;
    }
    double open = 0, slowest = 0, redraws = 0, count = 0;
    for (auto _ : state) {
        TFRMnawykres frame(host, *host.file);
        show(frame, {0, 1, 2, 3, 4, 5, 6, 7});
        QElapsedTimer t;
        t.start();
        frame.findChild<QPushButton*>("Bstart")->click();
        TFRMwykres* graph = frame.graph();
        if (!graph) {
            state.SkipWithError("no graph");
            return;
        }
        // The whole file on one screen, as the graph opens without paging.
        GraphSettings whole = graph->settings();
        whole.Ekrany = false;
        graph->setSettings(whole);
        graph->ustaw_wykres();
        QCoreApplication::processEvents();  // the window shown with its graph
        open += double(t.restart());
        const std::function<void()> steps[] = {
            [&] { graph->percentZoom(115); },
            [&] { graph->przesun_wykres(QStringLiteral("TBprawo_krok")); },
            [&] { graph->percentZoom(85); },
            [&] {
                const QCPRange r = graph->chart()->xAxis->range();
                graph->zoomTo(r.lower, r.lower + 3600, 0, 100);  // an hour: its records
            },
            [&] { graph->przesun_wykres(QStringLiteral("TBprawo_krok")); },
            [&] {
                const QCPRange r = graph->chart()->xAxis->range();
                graph->zoomTo(r.lower, r.lower + 86400, 0, 100);  // a day
            },
            [&] { graph->TBwkr_calyClick(); },
        };
        const char* names[] = {"zoom in", "move", "zoom out", "an hour", "move ", "a day", "whole"};
        int at = 0;
        for (const auto& step : steps) {
            step();  // each step draws the chart again, as the user's click does
            QCoreApplication::processEvents();
            const double ms = double(t.restart());
            state.counters[std::string(names[at++]) + " ms"] = ms;
            slowest = std::max(slowest, ms);
            redraws += ms;
            ++count;
        }
        state.counters["summary MB"] = double(graph->data().summaryBytes()) / 1e6;
    }
    const double n = double(state.iterations());
    state.counters["records"] = double(host.file->recordCount);
    state.counters["open ms"] = open / n;
    state.counters["redraw ms (mean)"] = redraws / count;
    state.counters["redraw ms (slowest)"] = slowest;
    state.counters["resident MB"] = residentMegabytes();
}

}  // namespace

BENCHMARK(BM_GraphOfAFile)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GraphOpenPageZoomAll)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CheckInViewAndCore)->Unit(benchmark::kMillisecond)->Iterations(3);
