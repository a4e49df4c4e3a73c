// The check of every kind over fuzzed records behind a valid heading.
#include <cstddef>
#include <cstdint>

#include "FixtureGenerator.h"
#include "FuzzFile.h"
#include "archive/ArchiveCheck.h"
#include "archive/FileKindProbe.h"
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
    auto file = FileKindProbe::open(kind, fuzzFile(bytes), code);
    if (!file) {
        return 0;
    }
    Progress progress;
    ArchiveCheck check;
    const auto result = check.run(*file, progress);
    if (result == ArchiveCheck::Result::Completed &&
        file->correctCount + file->invalidCount != check.correct.count() + check.invalid.count()) {
        __builtin_trap();
    }
    return 0;
}
