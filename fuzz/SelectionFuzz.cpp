// The selection functions over fuzzed records behind a valid main archive heading.
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

#include "FixtureGenerator.h"
#include "FuzzFile.h"
#include "archive/CLSplik.h"
#include "selection/DateSelection.h"
#include "selection/OldestNewest.h"
#include "selection/PeriodAggregation.h"
#include "selection/SelectionSource.h"
#include "selection/TimeSort.h"
#include "selection/ValueSelection.h"
#include "shell/Progress.h"

using namespace k417;

// Each input is appended to a fixed two-channel main archive heading with no records, so the
// fuzzed bytes are read as records. Inputs whose heading does not read back with result 0 end
// here, before any selection runs.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built once per process, because the heading bytes are the same for every input.
    static const QByteArray heading = [] {
        FixtureSpec spec;
        spec.records = 0;
        spec.channels = 2;
        return FixtureGenerator(spec).bytes();
    }();
    // One temporary folder serves the whole run, and every selection below is given the same
    // out.txt path in it.
    static QTemporaryDir out;
    CLSplik file(fuzzFile(heading + QByteArray(reinterpret_cast<const char*>(data), int(size))));
    if (file.ReadHeading() != 0) {
        return 0;
    }
    SelectionSource source;
    SelectionSource::from(file, source);
    Progress progress;
    const QString target = out.filePath("out.txt");
    TimeSort::run(source, target, progress);
    OldestNewest::run(source, progress);
    DateSelection::run(source, "00-01-01;00:00:00", "99-12-31;23:59:59", target, progress);
    ValueSelection::run(source, ValueSelection::Mode::OutsideMinMax,
                        {{0, 1, 2}, {1, 3, 4}, {7, 0, 1}}, target, progress);
    // f runs from 0 to 2, so the first three Function values are each paired with the Period value
    // of the same number.
    for (int f = 0; f < 3; ++f) {
        PeriodAggregation::run(source, PeriodAggregation::Function(f), PeriodAggregation::Period(f),
                               target, progress);
    }
    return 0;
}
