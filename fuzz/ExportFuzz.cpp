// The CSV export of fuzzed archives and logs: a main archive whose channel texts and records
// both come from the input (quotes, commas and line ends in every field, any number of
// channels), and hourly archives and logs with fuzzed records behind a valid heading. Every
// export that is written must parse back as RFC 4180, each row with the header's column
// count.
#include <unistd.h>

#include <QFile>
#include <cstddef>
#include <cstdint>

#include "FixtureGenerator.h"
#include "FuzzFile.h"
#include "archive/CLSplik.h"
#include "archive/FileKindProbe.h"
#include "reports/CsvExport.h"
#include "shell/Progress.h"

using namespace k417;

namespace {

QByteArray headingOf(FileKind kind) {
    FixtureSpec spec;
    spec.kind = kind;
    spec.records = 0;
    spec.channels = 3;
    spec.totalisers = 1;
    return FixtureGenerator(spec).bytes();
}

// Fields per row of an RFC 4180 text whose rows end with CR LF; false when it is not one.
bool parseCsv(const QByteArray& text, QList<int>& columns) {
    int fields = 1;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        if (text[i] == '"') {
            ++i;
            for (;;) {
                if (i >= n) {
                    return false;  // an open quote at the end
                }
                if (text[i] == '"') {
                    if (i + 1 < n && text[i + 1] == '"') {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            if (i < n && text[i] != ',' && text[i] != '\r') {
                return false;  // text after a closing quote
            }
            continue;
        }
        const char c = text[i];
        if (c == ',') {
            ++fields;
            ++i;
        } else if (c == '\r') {
            if (i + 1 >= n || text[i + 1] != '\n') {
                return false;  // CR only as part of a row's end
            }
            columns << fields;
            fields = 1;
            i += 2;
        } else if (c == '\n') {
            return false;
        } else {
            // An unquoted field holds no quote.
            if (c == '"') {
                return false;
            }
            ++i;
        }
    }
    return fields == 1 && (n == 0 || text.endsWith("\r\n"));
}

void checkExport(const ArchiveFile& file, const CsvExport::Options& options) {
    static const QString target = QStringLiteral("/tmp/k417-fuzz-export-%1.csv").arg(::getpid());
    QString error;
    Progress progress;
    const CsvExport::Result r = CsvExport::write(file, options, target, error, progress);
    if (r != CsvExport::Result::Written) {
        return;
    }
    QFile f(target);
    f.open(QIODevice::ReadOnly);
    const QByteArray text = f.readAll();
    QList<int> columns;
    if (!parseCsv(text, columns) || columns.size() < 2) {
        __builtin_trap();
    }
    for (const int c : columns) {
        if (c != columns.first()) {
            __builtin_trap();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QByteArray headings[3] = {headingOf(FileKind::Hourly), headingOf(FileKind::Events),
                                           headingOf(FileKind::Auth)};
    if (size < 3) {
        return 0;
    }
    const QByteArray input(reinterpret_cast<const char*>(data + 3), qsizetype(size - 3));
    CsvExport::Options options;
    // Values chosen by the input, repeats and values the file does not have among them.
    for (int k = 0; k < (data[1] & 7); ++k) {
        options.values << (data[2] >> k) % 9;
    }
    if (data[0] % 4 == 0) {
        // Channel lines up to the first NUL, records after it.
        const qsizetype split = input.indexOf('\0');
        if (split < 0) {
            return 0;
        }
        const QByteArray records = input.mid(split + 1);
        CLSplik file(fuzzFile(records));
        for (const QByteArray& line : input.left(split).split('\n')) {
            file.channels.append(CLSplik::OPS_KAN::fromLine(line + "\r\n"));
        }
        const qsizetype lf = records.indexOf('\n');
        file.recordLength = lf < 0 ? records.size() : lf + 1;
        file.recordCount = file.recordLength > 0 ? records.size() / file.recordLength : 0;
        file.dataStart = 0;
        checkExport(file, options);
        return 0;
    }
    const FileKind kinds[3] = {FileKind::Hourly, FileKind::Events, FileKind::Auth};
    const int which = data[0] % 4 - 1;
    int code = 0;
    auto file =
        FileKindProbe::open(kinds[which], fuzzFile(headings[which] + input), CodeAlphabet(), code);
    if (file && code == 0) {
        checkExport(*file, options);
    }
    return 0;
}
