// k417-gen: writes main archive, hourly archive, event log and authorization log files
// with correct code words, and on request the faults the readers must catch.
#include <QCoreApplication>
#include <QDate>
#include <QStringList>
#include <cstdio>

#include "FixtureGenerator.h"
#include "SampleSet.h"
#include "archive/CodeAlphabet.h"
#include "shell/TempFiles.h"

using namespace k417;

namespace {

// Printed to stderr after each error message by fail and when no argument is given, or to stdout
// for --help.
const char kUsage[] =
    "usage: k417-gen KIND -o FILE [options]\n"
    "       k417-gen samples FOLDER   the sample files of all four kinds (missing ones)\n"
    "  KIND                 main | hourly | events | auth\n"
    "  --records N          records (per set for hourly; default 10)\n"
    "  --channels N         main archive channels / hourly averaged values (default 4)\n"
    "  --totalisers N       hourly totalisers (default 2)\n"
    "  --sets N             hourly sets (default 1)\n"
    "  --start 'yy-mm-dd hh:nn:ss'   time of the first record (default 24-01-01 00:00:00)\n"
    "  --interval S         seconds between records (default 60, hourly 3600)\n"
    "  --first-seq N        number of the first record (default 1; records wrap after 999999)\n"
    "  --address A  --serial S  --device NAME  --title TEXT  --format-prefix TEXT\n"
    "  --no-set-separator   hourly sets follow each other without an empty line\n"
    "faults (record indices from 0, lists comma-separated):\n"
    "  --bad-crc LIST       wrong record code words\n"
    "  --letters L          write code words with these 16 letters (a device's own)\n"
    "  --gap-after LIST     the record number jumps by 2 after these records\n"
    "  --bad-seq I          record I's number is not a number\n"
    "  --status I:C,...     status letter C for record I (C and E carry no data)\n"
    "  --no-value I:K,...   value field K of record I is '------'\n"
    "  --emergency I:K,...  value field K of record I written with 'a' for its point\n"
    "  --partial BYTES      a cut-short record at the end\n"
    "  --heading-fault C    the heading fault with result code C (1..9)\n";

// Succeeds only when the whole string is a signed 64-bit integer, so "12x" and "" fail.
bool toNumber(const QString& s, qint64& out) {
    bool ok = false;
    out = s.toLongLong(&ok);
    return ok;
}

// Parses "I:K,..." into pairs; empty items from doubled commas are skipped, e.g. "3:1,,7:2" gives
// (3,1),(7,2). An item without exactly one colon, or with a side that is not a number, fails the
// whole list, though pairs read before it stay in out.
bool parsePairs(const QString& text, QList<QPair<qint64, int>>& out) {
    for (const QString& item : text.split(',', Qt::SkipEmptyParts)) {
        const QStringList p = item.split(':');
        qint64 a = 0;
        qint64 b = 0;
        if (p.size() != 2 || !toNumber(p[0], a) || !toNumber(p[1], b)) {
            return false;
        }
        out.append({a, static_cast<int>(b)});
    }
    return true;
}

// Same rules as parsePairs for plain numbers: "10,500" appends 10 and 500, while "10,a" fails
// after appending 10.
bool parseList(const QString& text, QList<qint64>& out) {
    for (const QString& item : text.split(',', Qt::SkipEmptyParts)) {
        qint64 v = 0;
        if (!toNumber(item, v)) {
            return false;
        }
        out.append(v);
    }
    return true;
}

// Returns seconds since 2000-01-01 00:00:00. Example: "24-03-05 01:02:03" is 8830 days on (8766 to
// 2024-01-01, plus 64), giving 8830*86400 + 3723 = 762915723. Text after the seconds is ignored by
// sscanf.
bool parseStart(const QString& text, qint64& seconds) {
    const QByteArray t = text.toLatin1();
    int yy, mo, dd, hh, mi, ss;
    if (std::sscanf(t.constData(), "%d-%d-%d %d:%d:%d", &yy, &mo, &dd, &hh, &mi, &ss) != 6) {
        return false;
    }
    // Only the last two digits of the year count ("124" is 2024). An impossible date such as month
    // 13 or 02-30 makes the QDate invalid and is rejected.
    const QDate d(2000 + yy % 100, mo, dd);
    if (!d.isValid()) {
        return false;
    }
    seconds = QDate(2000, 1, 1).daysTo(d) * 86400 + hh * 3600 + mi * 60 + ss;
    return true;
}

// Every usage error goes through here and exits with 64; write failures elsewhere exit with 73
// instead.
int fail(const char* what) {
    std::fprintf(stderr, "k417-gen: %s\n%s", what, kUsage);
    return 64;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // A write past a file-size limit fails with its reason; a stop removes work files.
    TempFiles::installSignalHandlers();
    QStringList args = app.arguments();
    // Drops the program name so that args[0] is the first real argument.
    args.removeFirst();
    // No argument at all is a usage error: the text goes to stderr and the exit code is 64. Help
    // goes to stdout and exits with 0.
    if (args.isEmpty() || args[0] == "--help" || args[0] == "-h") {
        std::fputs(kUsage, args.isEmpty() ? stderr : stdout);
        return args.isEmpty() ? 64 : 0;
    }
    if (args[0] == "--version") {
        std::fputs("k417-gen " K417RP_VERSION "\n", stdout);
        return 0;
    }
    // Samples mode takes exactly one folder; SampleSet's reason is printed as it is.
    if (args[0] == "samples") {
        if (args.size() != 2) {
            return fail("samples needs one FOLDER");
        }
        QString error;
        if (!SampleSet::write(args[1], error)) {
            std::fprintf(stderr, "k417-gen: %s\n", qPrintable(error));
            return 73;
        }
        return 0;
    }
    FixtureSpec spec;
    const QString kind = args.takeFirst();
    if (!fileKindFromName(kind.toLatin1().constData(), spec.kind)) {
        return fail("unknown kind");
    }
    // Set before the options are read, so an explicit --interval still overrides the hourly
    // default.
    if (spec.kind == FileKind::Hourly) {
        spec.interval = 3600;
    }

    QString output;
    // Options come in name/value pairs, except --no-set-separator, which takes no value. A
    // repeated scalar option overwrites the earlier value, while repeated list options append to
    // it.
    while (!args.isEmpty()) {
        const QString opt = args.takeFirst();
        if (opt == "--no-set-separator") {
            spec.emptyLineBetweenSets = false;
            continue;
        }
        if (args.isEmpty()) {
            return fail("missing value");
        }
        const QString val = args.takeFirst();
        qint64 n = 0;
        // Parsed once for every value; only the numeric branches look at num and n.
        const bool num = toNumber(val, n);
        bool ok = true;
        if (opt == "-o" || opt == "--output") {
            output = val;
        } else if (opt == "--records") {
            ok = num && n >= 0;
            spec.records = n;
        } else if (opt == "--channels") {
            ok = num && n >= 0 && n <= 99;
            spec.channels = static_cast<int>(n);
        } else if (opt == "--totalisers") {
            ok = num && n >= 0 && n <= 99;
            spec.totalisers = static_cast<int>(n);
        } else if (opt == "--sets") {
            ok = num && n >= 1;
            spec.sets = static_cast<int>(n);
        } else if (opt == "--start") {
            ok = parseStart(val, spec.startSeconds);
        } else if (opt == "--interval") {
            ok = num && n > 0;
            spec.interval = static_cast<int>(n);
        } else if (opt == "--first-seq") {
            ok = num && n >= 0;
            spec.firstSequence = n;
        } else if (opt == "--address") {
            spec.address = val.toLatin1();
        } else if (opt == "--serial") {
            spec.serial = val.toLatin1();
        } else if (opt == "--device") {
            spec.deviceName = val.toLatin1();
        } else if (opt == "--title") {
            spec.title = val.toLatin1();
        } else if (opt == "--format-prefix") {
            spec.formatPrefix = val.toLatin1();
        } else if (opt == "--letters") {
            spec.letters = val.toLatin1();
            ok = CodeAlphabet::valid(spec.letters);
        } else if (opt == "--bad-crc") {
            ok = parseList(val, spec.badCrc);
        } else if (opt == "--gap-after") {
            ok = parseList(val, spec.gapAfter);
        } else if (opt == "--bad-seq") {
            ok = num;
            spec.badSequenceAt = n;
        } else if (opt == "--status") {
            // Because ok is chained, the first bad item stops any later item from being inserted.
            // Each item needs an index and exactly one status letter.
            for (const QString& item : val.split(',', Qt::SkipEmptyParts)) {
                const QStringList p = item.split(':');
                qint64 i = 0;
                ok = ok && p.size() == 2 && p[1].size() == 1 && toNumber(p[0], i);
                if (ok) {
                    spec.status.insert(i, p[1][0].toLatin1());
                }
            }
        } else if (opt == "--no-value") {
            ok = parsePairs(val, spec.noValue);
        } else if (opt == "--emergency") {
            ok = parsePairs(val, spec.emergency);
        } else if (opt == "--partial") {
            ok = num && n > 0;
            spec.partialBytes = static_cast<int>(n);
        } else if (opt == "--heading-fault") {
            // The kind is already known here because it is the first argument: result code 6 is
            // refused for event and authorization logs.
            ok = num && n >= 1 && n <= 9 &&
                 !(n == 6 && (spec.kind == FileKind::Events || spec.kind == FileKind::Auth));
            spec.headingFault = static_cast<int>(n);
        } else {
            return fail("unknown option");
        }
        if (!ok) {
            return fail(qPrintable("bad value for " + opt));
        }
    }
    // Checked after all options are read, so -o may appear anywhere on the line.
    if (output.isEmpty()) {
        return fail("no output file (-o FILE)");
    }
    if (!FixtureGenerator(spec).write(output)) {
        std::fprintf(stderr, "k417-gen: cannot write %s\n", qPrintable(output));
        return 73;
    }
    return 0;
}
