// Core operations on generated archives of 10^5 and 10^6 records.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "FixtureGenerator.h"
#include "archive/ArchiveCheck.h"
#include "archive/CLSplik.h"
#include "archive/CLSpliksumsred.h"
#include "archive/CrcText.h"
#include "graphs/GraphStore.h"
#include "selection/PeriodAggregation.h"
#include "selection/SelectionSource.h"
#include "selection/TimeSort.h"
#include "shell/Progress.h"

using namespace k417;

namespace {

// Large fixtures are made once per run, in $K417_BENCH_DATA or a temporary folder.
QString fixture(FileKind kind, qint64 records, int channels, int sets = 1) {
    // The static folder lives until the program exits, so every benchmark and every Arg finds
    // fixtures made by earlier ones instead of generating them again.
    static QTemporaryDir temp;
    const QString dir = qEnvironmentVariableIsSet("K417_BENCH_DATA")
                            ? qEnvironmentVariable("K417_BENCH_DATA")
                            : temp.path();
    QDir().mkpath(dir);
    // The name carries kind, record count, channel count and set count, so each distinct fixture
    // has its own file; for example 100000 records of 8 channels in one set gives "<dir>/<kind
    // number>-100000-8-1.txt".
    const QString path = QStringLiteral("%1/%2-%3-%4-%5.txt")
                             .arg(dir)
                             .arg(int(kind))
                             .arg(records)
                             .arg(channels)
                             .arg(sets);
    // A file that already exists under that name is reused without looking at its contents, which
    // is what lets $K417_BENCH_DATA keep fixtures from one run to the next.
    if (!QFile::exists(path)) {
        FixtureSpec spec;
        spec.kind = kind;
        spec.records = records;
        spec.channels = channels;
        spec.sets = sets;
        // Hourly fixtures get records 3600 seconds apart, every other kind 60.
        spec.interval = kind == FileKind::Hourly ? 3600 : 60;
        FixtureGenerator(spec).write(path);
    }
    return path;
}

void CrcOfRecords(benchmark::State& state) {
    // The same 85-byte buffer is hashed on each iteration, so bytes processed is the iteration
    // count times 85.
    const QByteArray record(85, 'x');
    for (auto _ : state) {
        benchmark::DoNotOptimize(CrcText::update(CrcText::kInit, record.constData(),
                                                 static_cast<size_t>(record.size())));
    }
    state.SetBytesProcessed(state.iterations() * record.size());
}
BENCHMARK(CrcOfRecords);

void MainReadHeading(benchmark::State& state) {
    const QString path = fixture(FileKind::Main, state.range(0), 8);
    for (auto _ : state) {
        // The file object is built inside the loop, so each iteration times a fresh open plus the
        // heading parse.
        CLSplik f(path);
        benchmark::DoNotOptimize(f.ReadHeading());
    }
}
BENCHMARK(MainReadHeading)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

void MainCheck(benchmark::State& state) {
    const QString path = fixture(FileKind::Main, state.range(0), 8);
    // The heading is read once outside the loop; it supplies fileSize, dataStart and recordCount
    // for the counters, and the loop times only the check.
    CLSplik f(path);
    f.ReadHeading();
    Progress progress;
    for (auto _ : state) {
        // A new ArchiveCheck each iteration starts every run from an empty check.
        ArchiveCheck check;
        benchmark::DoNotOptimize(check.run(f, progress));
    }
    // Only the record area counts as bytes: fileSize minus dataStart leaves out the heading.
    state.SetBytesProcessed(state.iterations() * (f.fileSize - f.dataStart));
    state.SetItemsProcessed(state.iterations() * f.recordCount);
}
BENCHMARK(MainCheck)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void HourlyOpen(benchmark::State& state) {
    const QString path = fixture(FileKind::Hourly, state.range(0), 8, 2);
    qint64 size = 0;
    for (auto _ : state) {
        CLSpliksumsred f(path);
        benchmark::DoNotOptimize(f.ReadLastSet());
        // Each iteration opens the same file, so the size from the last one serves for all.
        size = f.fileSize;
    }
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(HourlyOpen)->Arg(100000)->Unit(benchmark::kMillisecond);

void SortSorted(benchmark::State& state) {
    const QString path = fixture(FileKind::Main, state.range(0), 8);
    CLSplik f(path);
    f.ReadHeading();
    SelectionSource source;
    // The selection is built once from the whole archive; each iteration sorts it into the same
    // output path, replacing the previous result.
    SelectionSource::from(f, source);
    Progress progress;
    QTemporaryDir out;
    for (auto _ : state) {
        benchmark::DoNotOptimize(TimeSort::run(source, out.filePath("s.txt"), progress).count);
    }
    state.SetItemsProcessed(state.iterations() * f.recordCount);
}
BENCHMARK(SortSorted)->Arg(100000)->Unit(benchmark::kMillisecond);

void HourlyAverages(benchmark::State& state) {
    const QString path = fixture(FileKind::Main, state.range(0), 8);
    CLSplik f(path);
    f.ReadHeading();
    SelectionSource source;
    SelectionSource::from(f, source);
    Progress progress;
    QTemporaryDir out;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            PeriodAggregation::run(source, PeriodAggregation::Function::Average,
                                   PeriodAggregation::Period::Hour, out.filePath("a.txt"), progress)
                .count);
    }
    // As in MainCheck, throughput is measured over the record area only.
    state.SetBytesProcessed(state.iterations() * (f.fileSize - f.dataStart));
}
BENCHMARK(HourlyAverages)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The graph's one pass over a main archive of one-second records, all 8 values, on one
// thread (the graph reads a large file in parts, one a core): its time a record.
void GraphSummary(benchmark::State& state) {
    const QString path = fixture(FileKind::Main, state.range(0), 8);
    CLSplik f(path);
    f.ReadHeading();
    // One KanWyk per channel 0 to 7, with only nrkan set and every other field left at its
    // default.
    QList<KanWyk> values;
    for (int k = 0; k < 8; ++k) {
        KanWyk v;
        v.nrkan = k;
        values.append(v);
    }
    Progress progress;
    for (auto _ : state) {
        // A new store each iteration, so every iteration opens the graph from nothing.
        GraphStore store;
        benchmark::DoNotOptimize(store.open(f, values, progress, 1));
    }
    state.SetItemsProcessed(state.iterations() * f.recordCount);
}
BENCHMARK(GraphSummary)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

// BENCHMARK_MAIN supplies main, which parses benchmark flags such as --benchmark_filter and runs
// every benchmark registered above.
BENCHMARK_MAIN();
