// The data table and its reports on the 1 000 000-record, 8-channel archive with the whole
// file in the graph's range ("Show all graph"): the table open and scrolled to its end, the
// preview's first page, and a 10 000-record table report written to PDF.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTableView>
#include <QTemporaryDir>

#include "FixtureGenerator.h"
#include "archive/CLSplik.h"
#include "graphs/GraphValues.h"
#include "reports/DataTable.h"
#include "reports/ReportContent.h"
#include "reports/ReportDocument.h"
#include "reports/ReportPrinter.h"
#include "shell/Progress.h"

using namespace k417;

namespace {

constexpr double kStart = 1704067200.0;  // 24-01-01 00:00:00, the generator's first record

// The shared fixture: its path, the opened archive with its heading read, and the graph values of
// its 8 channels.
struct Archive {
    QString path;
    std::unique_ptr<CLSplik> file;
    QList<KanWyk> values;
};

Archive& archive() {
    // The lambda runs only on the first call to archive(), so the million-record fixture is
    // generated, opened and parsed once, and every benchmark reuses it.
    static Archive a = [] {
        // The folder is static too, so it outlives the Archive that refers to files inside it.
        static QTemporaryDir temp;
        const QString dir = qEnvironmentVariableIsSet("K417_BENCH_DATA")
                                ? qEnvironmentVariable("K417_BENCH_DATA")
                                : temp.path();
        QDir().mkpath(dir);
        Archive out;
        out.path = dir + QStringLiteral("/1-1000000-8-1.txt");  // shared with k417-bench
        if (!QFile::exists(out.path)) {
            FixtureSpec spec;
            spec.records = 1000000;
            spec.channels = 8;
            // Records are 60 seconds apart, which is what the kStart + 60.0 × N ranges below
            // assume.
            spec.interval = 60;
            FixtureGenerator(spec).write(out.path);
        }
        // Held through unique_ptr so the CLSplik keeps its address when Archive is returned by
        // value.
        out.file = std::make_unique<CLSplik>(out.path);
        out.file->ReadHeading();
        for (int i = 0; i < 8; ++i) {
            out.values << GraphValues::valueFor(*out.file, i);
        }
        return out;
    }();
    return a;
}

// Column widths for the report: 114 for the first column, 22 for the second, and 64 for every
// further one; a 10-column table gets 114, 22 and eight 64s.
QList<int> widths(const DataTable& t) {
    QList<int> w{114, 22};
    for (int c = 2; c < t.columnCount(); ++c) {
        w << 64;
    }
    return w;
}

void BM_DataTableOpenAndScroll(benchmark::State& state) {
    Archive& a = archive();
    for (auto _ : state) {
        // The range ends 60 × 1 000 000 seconds after the first record, covering every record of
        // the file.
        DataTable table(*a.file, a.values, kStart, kStart + 60.0 * 1000000);
        Progress silent;
        table.fill(silent);
        QTableView view;
        view.setModel(&table);
        view.resize(1000, 600);
        view.show();
        // Events are processed before and after the scroll, so both the first layout and the paint
        // at the bottom are inside the timed loop.
        QCoreApplication::processEvents();
        view.scrollToBottom();
        QCoreApplication::processEvents();
        state.counters["rows"] = table.records();
    }
}
BENCHMARK(BM_DataTableOpenAndScroll)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PreviewFirstPage(benchmark::State& state) {
    Archive& a = archive();
    DataTable table(*a.file, a.values, kStart, kStart + 60.0 * 1000000);
    Progress silent;
    table.fill(silent);
    // The painter renders into a fixed 900 × 1270 pixel image.
    QImage page(900, 1270, QImage::Format_RGB32);
    for (auto _ : state) {
        auto doc = ReportContent::dataPrint(table, widths(table), {"Title"}, "ADMIN", "main.txt",
                                            "Description: ");
        QPainter p(&page);
        p.fillRect(page.rect(), Qt::white);
        // Both axes are scaled by the same factor, so the paper's width fills the image's 900
        // pixels.
        p.scale(900 / doc->paperSize().width(), 900 / doc->paperSize().width());
        // Only one page is painted, while pageCount still reports the whole document.
        doc->paint(p, 1);
        state.counters["pages"] = doc->pageCount();
    }
}
BENCHMARK(BM_PreviewFirstPage)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_TableReportPdf10k(benchmark::State& state) {
    Archive& a = archive();
    QTemporaryDir out;
    // The range spans 9999 intervals of 60 seconds, which is 10 000 records when both ends are
    // included.
    DataTable table(*a.file, a.values, kStart, kStart + 60.0 * 9999);
    Progress silent;
    table.fill(silent);
    for (auto _ : state) {
        auto doc = ReportContent::dataPrint(table, widths(table), {"Title"}, "ADMIN", "main.txt",
                                            "Description: ");
        QString why;
        ReportPrinter::writePdf(*doc, out.filePath("table.pdf"), &why);
        state.counters["pages"] = doc->pageCount();
        state.counters["records"] = table.records();
    }
}
// One iteration only, because writing the whole PDF is the slowest step measured here.
BENCHMARK(BM_TableReportPdf10k)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
