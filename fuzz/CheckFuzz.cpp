// The check of every kind over fuzzed records behind a valid heading: every record read is
// either correct or invalid, and for fixed-length records the two saves together give back
// exactly the records of the file.
#include <QFileInfo>
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "FixtureGenerator.h"
#include "FuzzFile.h"
#include "archive/ArchiveCheck.h"
#include "archive/CLSplik.h"
#include "archive/CLSpliksumsred.h"
#include "archive/FileKindProbe.h"
#include "archive/LogEntries.h"
#include "shell/Progress.h"

using namespace k417;

namespace {

QByteArray headingOf(FileKind kind) {
    FixtureSpec spec;
    spec.kind = kind;
    spec.records = 0;
    spec.channels = 2;
    spec.totalisers = 1;
    return FixtureGenerator(spec).bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QByteArray headings[4] = {headingOf(FileKind::Main), headingOf(FileKind::Events),
                                           headingOf(FileKind::Auth), headingOf(FileKind::Hourly)};
    if (size < 1) {
        return 0;
    }
    const FileKind kind = static_cast<FileKind>(data[0] % 4 + 1);
    const QByteArray bytes =
        headings[data[0] % 4] + QByteArray(reinterpret_cast<const char*>(data + 1), int(size - 1));
    int code = 0;
    auto file = FileKindProbe::open(kind, fuzzFile(bytes), CodeAlphabet(), code);
    if (!file || code != 0) {
        return 0;
    }
    Progress progress;
    ArchiveCheck check;
    if (check.run(*file, progress) != ArchiveCheck::Result::Completed) {
        return 0;
    }
    const qint64 checked = check.correct.count() + check.invalid.count();
    if (file->correctCount + file->invalidCount != checked) {
        __builtin_trap();
    }
    qint64 length = 0;
    qint64 records = 0;
    if (const auto* main = dynamic_cast<const CLSplik*>(file.get())) {
        length = main->recordLength;
        records = main->recordCount;
    } else if (const auto* hourly = dynamic_cast<const CLSpliksumsred*>(file.get())) {
        length = hourly->recordLength;
        records = hourly->recordCount;
    } else {
        records = LogEntries::count(file->path);
    }
    if (length > 0) {
        // Whole records only: a short last one (the file ended early) is not examined.
        records = std::min(records, (QFileInfo(file->path).size() - file->dataStart) / length);
    }
    if (checked != records) {
        __builtin_trap();
    }
    if (length > 0) {
        // Each saved record is the file's record with its CR LF (whatever the file had there).
        const qint64 saved = check.correct.bytes().size() + check.invalid.bytes().size();
        if (saved != records * length) {
            __builtin_trap();
        }
    }
    return 0;
}
