// One tick of current readings with 60 values in the tables and 100 000 points per line of
// the running graph: the response split, the exchange files, the tables, the value boxes,
// the graph and its redraw, all on the window's thread.
#include <benchmark/benchmark.h>
#include <qcustomplot.h>

#include <QApplication>
#include <QTemporaryDir>

#include "readings/ExchangeFile.h"
#include "readings/ReadingGraph.h"
#include "readings/ReadingTables.h"
#include "readings/TRS485biez.h"
#include "shell/IniFile.h"
#include "shell/ProgramFolder.h"

using namespace k417;

namespace {

// One value per column of the tables; every third of them also gets a totaliser below, 20 in all.
constexpr int kValues = 60;
constexpr int kPoints = 100000;

// Builds one device response: the given prefix, fixed fields, a clock time from tick, then count
// pairs "value,digit;" and a closing byte with CR; for tick 3725 the time is 11:02:05, and for
// tick 1 the first pair is "107,0;".
QByteArray response(int tick, const QByteArray& first, int count) {
    const int s = tick % 60;
    const int m = (tick / 60) % 60;
    // The hour is not wrapped, so it keeps rising past 23 once tick reaches 14 × 3600.
    QByteArray r = first + ";0;24-05-06;" + QByteArray::number(10 + tick / 3600) + ":" +
                   QByteArray::number(m).rightJustified(2, '0') + ":" +
                   QByteArray::number(s).rightJustified(2, '0') + ";W;D;";
    for (int i = 0; i < count; ++i) {
        r += QByteArray::number(100 + (tick * 7 + i * 13) % 50) + "," + QByteArray::number(i % 10) +
             ";";
    }
    return r + "\x55\r";
}

void BM_ReadingTick(benchmark::State& state) {
    QTemporaryDir home;
    // The program folder must point at the temporary folder before the config file is written, so
    // the panel built below reads the setting from there.
    ProgramFolder::set(home.path());
    {
        IniFile ini(ProgramFolder::configFile());
        // The setting begins with kPoints; the enclosing block ends the IniFile's life right after
        // save, before the panel is created.
        ini.writeString("ADMIN 03", "BOKwykres", QString::number(kPoints) + ";1;0,0;100,0");
        (void)ini.save();
    }
    ReadingTables tables;
    QList<QByteArray> captions;
    QList<QByteArray> totals;
    for (int i = 0; i < kValues; ++i) {
        // Captions cycle through the first six letters; for i = 7 the caption is the second letter
        // followed by "7 Value".
        const QByteArray caption =
            QByteArray(1, ReadingTables::letters()[i % 6]) + QByteArray::number(i) + " Value";
        captions << caption + ";01;m3/h;0;V" + QByteArray::number(1000 + i) + ";V" +
                        QByteArray::number(1000 + i);
        // Indices 0, 3, …, 57 get a totaliser caption; for i = 0 it is the letter, "0Tot1:", "
        // Value;m3;T100".
        if (i % 3 == 0) {
            totals << caption.left(2) + "Tot1:" + caption.mid(2) + ";m3;T" +
                          QByteArray::number(100 + i);
        }
    }
    tables.addValueCaptions(captions);
    tables.addTotaliserCaptions(totals);
    TRS485biez panel("ADMIN 03", "ADMIN", nullptr);
    panel.resize(1200, 800);
    panel.show();
    panel.showCaptions(tables);
    panel.graph()->buildLegend(tables);
    // The graph already holds 100 000 points per line, a second apart.
    QCustomPlot* chart = panel.graph()->chart();
    // Each line's x values run from start − 100000 to start − 1, one second apart, with y cycling
    // through 100 to 149.
    const double start = 1700000000.0;
    for (int i = 0; i < chart->graphCount(); ++i) {
        QVector<QCPGraphData> data(kPoints);
        for (int k = 0; k < kPoints; ++k) {
            data[k] = QCPGraphData(start - kPoints + k, 100 + (k + i) % 50);
        }
        // The true flag tells QCustomPlot the data is already sorted by key, so set skips sorting
        // 100 000 points.
        chart->graph(i)->data()->set(data, true);
    }
    ExchangeFile values(home.filePath("dane.dat"));
    ExchangeFile sums(home.filePath("sumatory.dat"));
    (void)values.writeHeader(captions);
    (void)sums.writeHeader(totals);
    int tick = 0;
    for (auto _ : state) {
        const QByteArray d = response(tick, "K417 v1.00 03", kValues);
        const QByteArray t = response(tick, "K417 v1.00 03", int(totals.size()));
        ++tick;
        QList<QByteArray> dItems = d.split(';');
        // Splitting on ';' leaves as its last item the closing byte and CR, which is dropped so
        // that only fields remain.
        dItems.removeLast();
        QList<QByteArray> tItems = t.split(';');
        tItems.removeLast();
        (void)values.writeSnapshot(dItems);
        (void)sums.writeSnapshot(tItems);
        ReadingTables::Values v;
        tables.fill(dItems, tItems, v);
        panel.showTick(tables, v);
        // The queued redraw of the chart, as the window's event loop runs it.
        QCoreApplication::processEvents();
    }
    state.counters["points per line"] = chart->graph(0)->dataCount();
}

}  // namespace

// Ticks run for at least three seconds, because each tick is slow and costs vary between redraws.
BENCHMARK(BM_ReadingTick)->Unit(benchmark::kMillisecond)->MinTime(3.0);

int main(int argc, char** argv) {
    // The offscreen platform must be chosen before QApplication exists, so windows can be shown
    // without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // QApplication removes Qt's own arguments first, and the benchmark library then parses what
    // remains.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
