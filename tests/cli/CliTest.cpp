/*
 * Runs the command-line program, the fixture generator and the simulator as child processes and
 * checks their exit statuses, exact stdout and stderr bytes, and the files they write. Inputs come
 * from FixtureSpec values written through a TestFiles object that each test makes for itself, and
 * outputs are read back with TestFiles::read or through a second call to "info --json". The
 * helpers form one path: run starts any program and waits for it, cli aims run at the K417RP_CLI
 * binary, and json parses a captured stdout into an object.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include "FileJson.h"
#include "JsonShape.h"
#include "TestFiles.h"
#include "archive/ArchiveFile.h"
#include "archive/CodeLetters.h"
#include "archive/HeadingMessages.h"

using namespace k417;
using k417::test::JsonShape;
using k417::test::TestFiles;

namespace {

// One finished process: an exit status and both streams kept as raw bytes, so tests can compare
// whole texts, newlines included.
struct Outcome {
    // The exit code, or -1 when the process did not end normally.
    int status;
    QByteArray out;
    QByteArray err;
};

// Starts the program, waits up to 60 seconds, then collects status, stdout and stderr; the program
// path arrives as a C string from a macro, hence fromLocal8Bit.
Outcome run(const char* program, const QStringList& args) {
    QProcess p;
    p.start(QString::fromLocal8Bit(program), args);
    p.waitForFinished(60000);
    // A crash becomes -1, which never equals an expected status such as 0, 1, 64 or 73, so it
    // always fails the test.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

// Every CLI call goes through the binary path given by the K417RP_CLI macro.
Outcome cli(const QStringList& args) {
    return run(K417RP_CLI, args);
}

// Output that is not a JSON object gives an empty object, so a lookup like ["recordCount"].toInt()
// yields 0 and the expectation fails rather than the test crashing.
QJsonObject json(const QByteArray& out) {
    return QJsonDocument::fromJson(out).object();
}

}  // namespace

// Each help form exits 0 and prints to stdout; a mistake prints usage to stderr with exit 64.
TEST(Cli, HelpAndVersionAnswerAndAMistakeShowsItsCommandAlone) {
    // The program's help, its version, and every command's own help exit 0 on stdout.
    for (const QStringList& args :
         {QStringList{"--help"}, QStringList{"-h"}, QStringList{"--version"}}) {
        const Outcome o = cli(args);
        EXPECT_EQ(o.status, 0) << qPrintable(args.join(' '));
        EXPECT_FALSE(o.out.isEmpty()) << qPrintable(args.join(' '));
    }
    // Only the major version is fixed, so minor releases keep this passing.
    EXPECT_TRUE(cli({"--version"}).out.startsWith("k417rp-cli 1."));
    const QByteArray all = cli({"--help"}).out;
    // Every command must appear in the top-level help and answer its own --help.
    for (const char* command :
         {"crc",          "info",          "check",        "learn-letters", "oldest-newest", "sort",
          "select-dates", "select-values", "aggregate",    "combine",       "export",        "plot",
          "report",       "raw",           "archive-info", "status",        "control",       "poll",
          "read-archive", "collect",       "read-log",     "file-sizes",    "read-file"}) {
        // The "\n  " prefix requires the command at the start of an indented line of the full
        // help, not merely somewhere in its text.
        EXPECT_TRUE(all.contains(QByteArray("\n  ") + command)) << command;
        const Outcome o = cli({command, "--help"});
        EXPECT_EQ(o.status, 0) << command;
        // A command's own help shows its usage line and an "Exit status: " section.
        EXPECT_TRUE(o.out.contains(QByteArray("  ") + command)) << command;
        EXPECT_TRUE(o.out.contains("Exit status: ")) << command;
    }
    // An unknown option: that command's usage alone, on stderr, exit 64.
    const Outcome wrong = cli({"export", "--bogus"});
    EXPECT_EQ(wrong.status, 64);
    EXPECT_TRUE(wrong.err.contains("unknown option --bogus")) << wrong.err.constData();
    // Export's usage appears while crc's usage line, which the unknown-command listing carries,
    // does not: only the offending command is shown.
    EXPECT_TRUE(wrong.err.contains("  export FILE")) << wrong.err.constData();
    EXPECT_FALSE(wrong.err.contains("crc TEXT")) << wrong.err.constData();
    // Also for the commands drawn by k417rp-plot.
    for (const char* drawn : {"plot", "report"}) {
        const Outcome o = cli({drawn, "x.txt", "--bogus"});
        EXPECT_EQ(o.status, 64) << drawn;
        // The command name is followed by a space, as in its usage line "  plot FILE ...".
        EXPECT_TRUE(o.err.contains(QByteArray("  ") + drawn + " ")) << o.err.constData();
        EXPECT_FALSE(o.err.contains("crc TEXT")) << o.err.constData();
    }
    // An unknown command: every command.
    const Outcome unknown = cli({"frobnicate"});
    EXPECT_EQ(unknown.status, 64);
    // An unknown command belongs to no single usage, so the full list, crc's line included, goes
    // to stderr.
    EXPECT_TRUE(unknown.err.contains("crc TEXT"));
    // The simulator answers --help too.
    const Outcome sim = run(K417_SIM, {"--help"});
    EXPECT_EQ(sim.status, 0);
    // The simulator's help goes to stdout and begins with its usage line.
    EXPECT_TRUE(sim.out.startsWith("usage: k417-sim"));
}

// For main and hourly archives, 10 whole records plus 25 extra bytes: info counts 10 records and
// reports the 25 as trailing.
TEST(Cli, InfoTellsBytesAfterTheLastWholeRecord) {
    for (const FileKind kind : {FileKind::Main, FileKind::Hourly}) {
        TestFiles files;
        FixtureSpec spec = TestFiles::spec(kind, 10);
        spec.partialBytes = 25;
        const QString path = files.write("cut.txt", spec);
        const Outcome cut = cli({"info", "--json", path});
        EXPECT_EQ(json(cut.out)["recordCount"].toInt(), 10) << fileKindName(kind);
        EXPECT_EQ(json(cut.out)["trailingBytes"].toInt(), 25) << fileKindName(kind);
        // The whole records are checked; the piece is no record of them.
        const Outcome check = cli({"check", "--json", path});
        // The trailing piece is reported, not failed: check exits 0 and counts only the 10 whole
        // records as correct.
        EXPECT_EQ(check.status, 0) << fileKindName(kind);
        EXPECT_EQ(json(check.out)["correctCount"].toInt(), 10) << fileKindName(kind);
        EXPECT_EQ(json(check.out)["trailingBytes"].toInt(), 25) << fileKindName(kind);
        // Stderr holds exactly ArchiveFile::trailingText(25) and a newline, nothing else.
        EXPECT_EQ(check.err, ArchiveFile::trailingText(25).toUtf8() + "\n") << fileKindName(kind);
        // The same fixture without partialBytes reports 0 trailing bytes.
        const Outcome whole =
            cli({"info", "--json", files.write("whole.txt", TestFiles::spec(kind, 10))});
        EXPECT_EQ(json(whole.out)["trailingBytes"].toInt(), 0) << fileKindName(kind);
    }
}

// 5 main records, record 2 with a bad check value and record 4 with status 'E'.
TEST(Cli, ExportValidOnlyLeavesOutWhatFailsItsCodeWord) {
    TestFiles files;
    FixtureSpec spec = TestFiles::spec(FileKind::Main, 5);
    spec.badCrc = {2};
    spec.status = {{4, 'E'}};
    const QString path = files.write("m.txt", spec);
    ASSERT_EQ(cli({"export", path, "-o", files.path("all.csv")}).status, 0);
    // 6 CR LF lines for 5 records: the export has one line beyond its records.
    EXPECT_EQ(TestFiles::read(files.path("all.csv")).count("\r\n"), 6);
    ASSERT_EQ(cli({"export", path, "--valid-only", "-o", files.path("valid.csv")}).status, 0);
    // 4 lines = 6 minus the bad-check record and one other; the 'E' record survives, since only a
    // failing code word leaves a record out.
    EXPECT_EQ(TestFiles::read(files.path("valid.csv")).count("\r\n"), 4);
}

TEST(Cli, CrcPrintsTheCodeLetters) {
    const Outcome r = cli({"crc", "123456789"});
    EXPECT_EQ(r.status, 0);
    // The expected text comes from CodeAlphabet().word on a fixed value, so the test follows the
    // alphabet rather than spelling the letters itself.
    EXPECT_EQ(r.out, CodeAlphabet().word(0x4B37) + "\n");
    // A missing text and an unknown command both exit 64.
    EXPECT_EQ(cli({"crc"}).status, 64);
    EXPECT_EQ(cli({"bogus"}).status, 64);
}

// The generator makes 3 records of each kind, and info recognises each kind from the file alone,
// with no --kind.
TEST(Cli, GeneratorWritesEveryKind) {
    TestFiles files;
    for (const char* kind : {"main", "hourly", "events", "auth"}) {
        const QString path = files.path(QString(kind) + ".txt");
        ASSERT_EQ(run(K417_GEN, {kind, "-o", path, "--records", "3"}).status, 0) << kind;
        const Outcome r = cli({"info", "--json", path});
        EXPECT_EQ(r.status, 0) << kind;
        EXPECT_EQ(json(r.out)["kind"].toString(), kind);
        EXPECT_EQ(json(r.out)["recordCount"].toInteger(), 3);
    }
    // Heading fault 6 is refused for events with 64, matching the test below that never asks for
    // it on the log kinds.
    EXPECT_EQ(run(K417_GEN, {"events", "-o", files.path("x"), "--heading-fault", "6"}).status, 64);
    EXPECT_EQ(run(K417_GEN, {"nothing", "-o", files.path("x")}).status, 64);
}

// For every kind, heading faults 1 to 9 make info exit with the same number as the fault.
TEST(Cli, InfoExitsWithTheHeadingCodeAndItsMessage) {
    TestFiles files;
    const struct {
        FileKind kind;
        const char* name;
    } kinds[] = {{FileKind::Main, "main"},
                 {FileKind::Hourly, "hourly"},
                 {FileKind::Events, "events"},
                 {FileKind::Auth, "auth"}};
    for (const auto& k : kinds) {
        for (int code = 1; code <= 9; ++code) {
            // Code 6 is skipped for events and auth, the kinds the generator refuses it for.
            if (code == 6 && (k.kind == FileKind::Events || k.kind == FileKind::Auth)) {
                continue;
            }
            FixtureSpec spec = TestFiles::spec(k.kind, 2);
            spec.headingFault = code;
            const QString path = files.write("f.txt", spec);
            const Outcome r = cli({"info", "--kind", k.name, path});
            EXPECT_EQ(r.status, code) << k.name << " " << code;
            // A failing code word also says the letters may be the device's own.
            const QString hint = code == 8 || code == 9 ? CodeLetters::hint() + "\n" : QString();
            // Stderr is exactly the kind's heading message and a newline, plus the hint line for
            // codes 8 and 9; stdout stays empty.
            EXPECT_EQ(QString::fromUtf8(r.err),
                      HeadingMessages::message(k.kind, code) + "\n" + hint)
                << k.name << " " << code;
            EXPECT_TRUE(r.out.isEmpty());
        }
    }
    // With no --kind and no file, the message names the main archive, and the exit is 1.
    const Outcome missing = cli({"info", files.path("missing.txt")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err,
              "EMPTY or INVALID main archive file.\nChoose correct main archive file to open.\n");
}

// The kind is taken from the file unless --kind forces one; forcing a wrong kind fails the format
// check.
TEST(Cli, KindComesFromTheFileOrFromTheOption) {
    TestFiles files;
    const QString hourly = files.write("h.txt", TestFiles::spec(FileKind::Hourly, 2));
    EXPECT_EQ(cli({"info", hourly}).status, 0);
    const Outcome asMain = cli({"info", "--kind", "main", hourly});
    // An hourly file read as main exits 3 with the main archive's format message.
    EXPECT_EQ(asMain.status, 3);
    EXPECT_EQ(asMain.err, "UNRECOGNIZED format of main archive file.\n");
    const QString events = files.write("e.txt", TestFiles::spec(FileKind::Events, 2));
    EXPECT_EQ(cli({"info", "--kind", "auth", events}).status, 3);
    // A kind name outside the known ones is a usage mistake, 64.
    EXPECT_EQ(cli({"info", "--kind", "weird", events}).status, 64);
}

// Four main records with two channels; the fixture supplies address 03 and the serial number
// checked below.
TEST(Cli, InfoJsonCarriesTheFileObject) {
    TestFiles files;
    FixtureSpec spec = TestFiles::spec(FileKind::Main, 4);
    spec.channels = 2;
    const QString path = files.write("m.txt", spec);
    const QJsonObject o = json(cli({"info", "--json", path}).out);
    EXPECT_EQ(o["name"].toString(), "m.txt");
    EXPECT_EQ(o["path"].toString(), path);
    EXPECT_EQ(o["deviceAddress"].toString(), "03");
    EXPECT_EQ(o["serialNumber"].toString(), "1234567");
    // The title keeps its CR LF ending exactly as stored.
    EXPECT_EQ(o["title"].toString(), "Main archive\r\n");
    EXPECT_EQ(o["recordCount"].toInteger(), 4);
    EXPECT_EQ(o["identification"].toString(), "K417 v2.05, address: 03, Serial No.: 1234567");
    // These fields depend on the fixture's bytes, so only their presence is checked.
    for (const char* field :
         {"fileSize", "formatCode", "crc1", "heading", "dataStart", "recordLength", "deviceName"}) {
        EXPECT_TRUE(o.contains(field)) << field;
    }
    const QJsonArray channels = o["channels"].toArray();
    ASSERT_EQ(channels.size(), 2);
    // The degree sign survives into the JSON as UTF-8.
    EXPECT_EQ(channels[0].toObject()["unit"].toString(), QString::fromUtf8("°C"));
    EXPECT_EQ(channels[1].toObject()["bar100"].toDouble(), 200.0);

    // An hourly archive with three sets; without --set, info reports the last one, so currentSet
    // is 3.
    FixtureSpec h = TestFiles::spec(FileKind::Hourly, 3);
    h.sets = 3;
    const QString hourly = files.write("h.txt", h);
    const QJsonObject last = json(cli({"info", "--json", hourly}).out);
    EXPECT_EQ(last["currentSet"].toInt(), 3);
    ASSERT_EQ(last["sets"].toArray().size(), 3);
    // Set lines are counted from 1.
    EXPECT_EQ(last["sets"].toArray()[0].toObject()["line"].toInt(), 1);
    EXPECT_EQ(last["totalisers"].toArray().size(), 2);
    EXPECT_EQ(last["averages"].toArray().size(), 4);
    // The times fit three hourly records per set laid end to end: set 1 ends at 02:00, set 3
    // begins at 06:00.
    EXPECT_EQ(last["firstTime"].toString(), "2024-01-01T06:00:00");
    const QJsonObject first = json(cli({"info", "--json", "--set", "1", hourly}).out);
    EXPECT_EQ(first["currentSet"].toInt(), 1);
    EXPECT_EQ(first["lastTime"].toString(), "2024-01-01T02:00:00");
    // A set past the third, or any --set on a main archive, is a usage mistake, 64.
    EXPECT_EQ(cli({"info", "--set", "4", hourly}).status, 64);
    EXPECT_EQ(cli({"info", "--set", "1", path}).status, 64);
}

// The file commands' JSON objects as the README documents them: fixed keys, numbers as
// numbers, times in ISO 8601.
TEST(Cli, JsonObjectsKeepTheirShape) {
    // The keys shared by every kind, written without braces so that each kind's shape below can
    // splice them in.
    const char* file = R"("kind": "string", "name": "string", "path": "string",
        "fileSize": "integer", "deviceName": "string", "deviceAddress": "string",
        "serialNumber": "string", "formatCode": "string", "title": "string", "crc1": "string",
        "heading": "string", "dataStart": "integer", "identification": "string|null")";
    // One descriptor shape serves both main channels and hourly averages.
    const char* descriptor = R"([{"symbol": "string", "caption": "string", "unit": "string",
        "bar0": "number|null", "bar100": "number|null", "key": "string"}])";
    const QByteArray main = QByteArray("{") + file + R"(, "recordLength": "integer",
        "recordCount": "integer", "trailingBytes": "integer", "channels": )" +
                            descriptor + "}";
    const QByteArray hourly = QByteArray("{") + file + R"(, "recordLength": "integer",
        "recordCount": "integer", "sets": [{"offset": "integer", "line": "integer"}],
        "currentSet": "integer", "trailingBytes": "integer", "totalisers": [{"symbol": "string", "unit": "string",
        "extra": "string"}], "firstTime": "string|null", "lastTime": "string|null",
        "averages": )" + descriptor +
                              "}";
    // Event and authorisation logs share a single shape: the common keys plus a record count.
    const QByteArray log = QByteArray("{") + file + R"(, "recordCount": "integer"})";
    const char* check = R"({"correctCount": "integer", "invalidCount": "integer",
        "gapCount": "integer", "trailingBytes": "integer"})";
    const char* oldestNewest = R"({"oldest": "string", "newest": "string",
        "oldestDate": "string", "oldestTime": "string", "oldestLine": "integer",
        "newestDate": "string", "newestTime": "string", "newestLine": "integer",
        "wrapped": "bool"})";

    TestFiles files;
    FixtureSpec m = TestFiles::spec(FileKind::Main, 5);
    const QString mainPath = files.write("m.txt", m);
    FixtureSpec h = TestFiles::spec(FileKind::Hourly, 3);
    const QString hourlyPath = files.write("h.txt", h);
    struct Case {
        QStringList args;
        QByteArray shape;
    };
    const Case cases[] = {
        {{"info", "--json", mainPath}, main},
        {{"info", "--json", hourlyPath}, hourly},
        {{"info", "--json", files.write("e.txt", TestFiles::spec(FileKind::Events, 3))}, log},
        {{"info", "--json", files.write("a.txt", TestFiles::spec(FileKind::Auth, 3))}, log},
        {{"check", "--json", mainPath}, check},
        {{"oldest-newest", "--json", mainPath}, oldestNewest},
        {{"oldest-newest", "--json", hourlyPath}, oldestNewest},
    };
    for (const Case& c : cases) {
        const Outcome o = cli(c.args);
        EXPECT_EQ(o.status, 0) << qPrintable(c.args.join(' '));
        // An empty fault text is the pass; anything else names what differs from the shape.
        EXPECT_EQ(JsonShape::fault(o.out, c.shape.constData()), "") << qPrintable(c.args.join(' '));
    }
    // The values inside: bar limits as numbers, times in ISO 8601.
    const QJsonObject h1 = json(cli({"info", "--json", hourlyPath}).out);
    EXPECT_EQ(h1["firstTime"].toString(), "2024-01-01T00:00:00");
    EXPECT_EQ(h1["lastTime"].toString(), "2024-01-01T02:00:00");
    EXPECT_EQ(json(cli({"info", "--json", mainPath}).out)["channels"][1]["bar100"].toDouble(),
              200.0);
    EXPECT_EQ(json(cli({"oldest-newest", "--json", mainPath}).out)["newest"].toString(),
              "2024-01-01T00:04:00");
    // A two-digit year becomes 20yy, and 29 February is accepted because 2024 is a leap year.
    EXPECT_EQ(FileJson::isoTime("24-02-29 23:59:59").toString(), "2024-02-29T23:59:59");
    // Empty text, 30 February, hour 24, a date without a time, and text that is no date at all
    // each give a null value.
    for (const char* bad : {"", "24-02-30 00:00:00", "24-01-01 24:00:00", "24-01-01", "garbage"}) {
        EXPECT_TRUE(FileJson::isoTime(bad).isNull()) << bad;
    }
}

// 30 main records, records 1 and 2 with bad check values, and a gap after record 20.
TEST(Cli, CheckCountsSavesAndExitCodes) {
    TestFiles files;
    FixtureSpec spec = TestFiles::spec(FileKind::Main, 30);
    spec.badCrc = {1, 2};
    spec.gapAfter = {20};
    const QString path = files.write("m.txt", spec);
    const Outcome r =
        cli({"check", "--json", "--save-correct", files.path("ok.txt"), "--save-invalid",
             files.path("bad.txt"), "--save-gaps", files.path("gaps.txt"), path});
    EXPECT_EQ(r.status, 0);
    // The existing comment refers to a progress line shown only on a terminal; under QProcess
    // stderr stays empty.
    EXPECT_TRUE(r.err.isEmpty()) << r.err.constData();  // no progress line off a terminal
    const QJsonObject o = json(r.out);
    // 28 correct = 30 minus the 2 bad ones; the gap is counted apart and does not remove a record.
    EXPECT_EQ(o["correctCount"].toInteger(), 28);
    EXPECT_EQ(o["invalidCount"].toInteger(), 2);
    EXPECT_EQ(o["gapCount"].toInteger(), 1);
    EXPECT_EQ(json(cli({"info", "--json", files.path("ok.txt")}).out)["recordCount"].toInteger(),
              28);
    // The gaps file holds 2 records for the single gap.
    EXPECT_EQ(json(cli({"info", "--json", files.path("gaps.txt")}).out)["recordCount"].toInteger(),
              2);
    // Without --json the same three counts print as "name: value" lines in the same order.
    EXPECT_EQ(cli({"check", path}).out, "correctCount: 28\ninvalidCount: 2\ngapCount: 1\n");

    const QByteArray before = TestFiles::read(path);
    // Spelling the source as ./m.txt is still recognised as the same file: exit 73, and the source
    // bytes stay unchanged.
    const Outcome refused = cli({"check", "--save-correct", files.path("./m.txt"), path});
    EXPECT_EQ(refused.status, 73);
    EXPECT_EQ(refused.err,
              "Data cannot be written to file:\nm.txt\nbecause this is file, from "
              "which\ndata were downloaded.\n");
    EXPECT_EQ(TestFiles::read(path), before);

    // A sequence fault at record 2 stops the check outright: exit 65 and no counts on stdout,
    // unlike bad check values, which are counted under exit 0.
    FixtureSpec corrupt = TestFiles::spec(FileKind::Hourly, 5);
    corrupt.badSequenceAt = 2;
    const Outcome stopped = cli({"check", files.write("h.txt", corrupt)});
    EXPECT_EQ(stopped.status, 65);
    EXPECT_EQ(stopped.err, "Selected data file\nh.txt\ncontains corrupted data records.\n");
    EXPECT_TRUE(stopped.out.isEmpty());

    FixtureSpec badHeading = TestFiles::spec(FileKind::Events, 5);
    badHeading.headingFault = 8;
    // A heading fault makes check exit with the fault's code, as info does.
    EXPECT_EQ(cli({"check", files.write("e.txt", badHeading)}).status, 8);
}

TEST(Cli, SelectionCommandsExitCodes) {
    TestFiles files;
    FixtureSpec spec = TestFiles::spec(FileKind::Main, 30);
    const QString path = files.write("m.txt", spec);
    const QString out = files.path("out.txt");

    // The fixture's 30 records run one minute apart from 2024-01-01 00:00, so the newest is 00:29
    // and 29 lines separate oldest and newest.
    const Outcome on = cli({"oldest-newest", "--json", path});
    EXPECT_EQ(on.status, 0);
    const QJsonObject o = json(on.out);
    EXPECT_EQ(o["oldestDate"].toString(), "2024-01-01");
    EXPECT_EQ(o["newestTime"].toString(), "00:29:00");
    EXPECT_EQ(o["newestLine"].toInteger() - o["oldestLine"].toInteger(), 29);
    EXPECT_FALSE(o["wrapped"].toBool());

    EXPECT_EQ(cli({"sort", path, "-o", out}).status, 0);
    // Sort refuses its own source too, with "will be read" where check said "were downloaded".
    const Outcome refused = cli({"sort", path, "-o", files.path("./m.txt")});
    EXPECT_EQ(refused.status, 73);
    EXPECT_EQ(refused.err,
              "Data cannot be written to file:\nm.txt\nbecause this is file, from "
              "which\ndata will be read.\n");

    // An interval whose start equals its end is refused with 64 and an explanation, before any
    // search.
    const Outcome interval = cli({"select-dates", path, "--from", "24-01-01;00:05:00", "--to",
                                  "24-01-01;00:05:00", "-o", files.path("d.txt")});
    EXPECT_EQ(interval.status, 64);
    EXPECT_TRUE(interval.err.startsWith("To select records from date to date"));
    // An interval after every record exits 1, and no output file is created.
    const Outcome nothing = cli({"select-dates", path, "--from", "25-01-01;00:00:00", "--to",
                                 "25-01-02;00:00:00", "-o", files.path("d.txt")});
    EXPECT_EQ(nothing.status, 1);
    EXPECT_EQ(nothing.err,
              "No records with data were found,\nwhich fulfil criteria\nused function.\n");
    EXPECT_FALSE(QFile::exists(files.path("d.txt")));
    // Impossible or malformed dates are the user's error, not "nothing found".
    for (const char* from : {"24-13-01;00:00:00", "23-02-29;00:00:00", "24-01-01;24:00:00",
                             "24-01-01 00:00:00", "24-01-01;00:00:00x"}) {
        // Month 13, 29 February of non-leap 2023, hour 24, a space in place of the semicolon and
        // trailing text each exit 64.
        const Outcome wrong = cli({"select-dates", path, "--from", from, "--to",
                                   "25-01-02;00:00:00", "-o", files.path("d.txt")});
        EXPECT_EQ(wrong.status, 64) << from;
    }
    // "a" marks an emergency value in records, never a decimal separator in a border.
    EXPECT_EQ(
        cli({"select-values", path, "--mode", "MAX", "--choice", "0", "--max", "12a5", "-o", out})
            .status,
        64);
    // An archive without records: the searching functions end in their own message.
    const QString empty = files.write("empty.txt", TestFiles::spec(FileKind::Main, 0));
    // An archive with no records gives the same "nothing found" exit 1 and message as an empty
    // interval.
    const Outcome noneBetween = cli({"select-dates", empty, "--from", "24-01-01;00:00:00", "--to",
                                     "25-01-02;00:00:00", "-o", files.path("d.txt")});
    EXPECT_EQ(noneBetween.status, 1);
    EXPECT_EQ(noneBetween.err,
              "No records with data were found,\nwhich fulfil criteria\nused function.\n");
    const Outcome noneAbove =
        cli({"select-values", empty, "--mode", "MIN", "--choice", "0", "--min", "1", "-o", out});
    EXPECT_EQ(noneAbove.status, 1);
    // Select-values on the empty archive also exits 1, but with its own search message, not the
    // "Selected data file" text that sort uses.
    EXPECT_FALSE(noneAbove.err.startsWith("Selected data file"));
    const Outcome noAverages =
        cli({"aggregate", empty, "--func", "avg", "--period", "day", "-o", out});
    EXPECT_EQ(noAverages.status, 1);
    EXPECT_TRUE(noAverages.err.startsWith("No data records which")) << noAverages.err.constData();
    // Sort on the empty archive exits 1 and says the file holds no records.
    const Outcome emptySort = cli({"sort", empty, "-o", out});
    EXPECT_EQ(emptySort.status, 1);
    EXPECT_EQ(emptySort.err, "Selected data file\ncontains no data records.\n");

    // MIN_MAX needs both borders; only --min gives 64.
    EXPECT_EQ(
        cli({"select-values", path, "--mode", "MIN_MAX", "--choice", "0", "--min", "1", "-o", out})
            .status,
        64);
    // A minimum above the maximum, 9 over 1, is refused with 64.
    EXPECT_EQ(cli({"select-values", path, "--mode", "MIN_MAX", "--choice", "0", "--min", "9",
                   "--max", "1", "-o", out})
                  .status,
              64);
    // MAX without --choice and --max is refused, and so is value 9, which the default fixture does
    // not have.
    EXPECT_EQ(cli({"select-values", path, "--mode", "MAX", "-o", out}).status, 64);
    EXPECT_EQ(
        cli({"select-values", path, "--mode", "MAX", "--choice", "9", "--max", "1", "-o", out})
            .status,
        64);
    // A decimal point is accepted in a border: 10.5 works where "12a5" did not.
    EXPECT_EQ(
        cli({"select-values", path, "--mode", "MAX", "--choice", "0", "--max", "10.5", "-o", out})
            .status,
        0);

    const QString hourly = files.write("h.txt", TestFiles::spec(FileKind::Hourly, 3));
    // Aggregating an hourly archive is a usage mistake, 64.
    EXPECT_EQ(cli({"aggregate", hourly, "--func", "avg", "--period", "day", "-o", out}).status, 64);
    FixtureSpec noData = TestFiles::spec(FileKind::Main, 2);
    // With both records marked 'C' and 'E', aggregate finds none to average and exits 1 with its
    // message.
    noData.status = {{0, 'C'}, {1, 'E'}};
    const Outcome none = cli(
        {"aggregate", files.write("n.txt", noData), "--func", "avg", "--period", "day", "-o", out});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err,
              "No data records which\ncome from calculating averages for\nselected time "
              "intervals.\n");
    // A day of 41 is put into the generated bytes by text replacement; sort then exits 65 for the
    // impossible date.
    const QString bad =
        files.write("bad.txt", FixtureGenerator(TestFiles::spec(FileKind::Main, 1))
                                   .bytes()
                                   .replace("24-01-01;00:00:00", "24-01-41;00:00:00"));
    EXPECT_EQ(cli({"sort", bad, "-o", out}).status, 65);

    const QString home = files.path("home");
    QDir().mkpath(home);
    // Combining a file with itself adds nothing new, exit 1; with --all every record is added, 30
    // + 30 = 60.
    const Outcome same = cli({"--home", home, "combine", path, path, "-o", files.path("c.txt")});
    EXPECT_EQ(same.status, 1);
    EXPECT_EQ(same.err, "There is not data records to add to basic archive file.\n");
    const Outcome all =
        cli({"--home", home, "combine", path, path, "--all", "-o", files.path("c.txt")});
    EXPECT_EQ(all.status, 0);
    EXPECT_EQ(json(cli({"info", "--json", files.path("c.txt")}).out)["recordCount"].toInteger(),
              60);
    EXPECT_TRUE(QDir(home).entryList(QDir::Files).isEmpty());  // no work file left
    FixtureSpec wide = TestFiles::spec(FileKind::Main, 3);
    wide.channels = 5;
    // Five channels against the default fixture cannot be combined, even with --incompatible, and
    // also not without the flags: both exit 64.
    const Outcome other = cli({"--home", home, "combine", path, files.write("w.txt", wide), "--all",
                               "--incompatible", "-o", files.path("c2.txt")});
    EXPECT_EQ(other.status, 64);
    EXPECT_TRUE(other.err.startsWith("Files cannot be combined:"));
    EXPECT_EQ(
        cli({"--home", home, "combine", path, files.path("w.txt"), "-o", files.path("c2.txt")})
            .status,
        64);
}

// 300 main records drawn to PNG and to PDF; the output files are checked by their leading
// signature bytes.
TEST(Cli, PlotDrawsPngAndPdf) {
    TestFiles files;
    const QString path = files.write("m.txt", TestFiles::spec(FileKind::Main, 300));
    const QString home = files.path("home");
    QDir().mkpath(home);
    const Outcome png = cli({"--home", home, "plot", path, "--value", "0", "--value", "2", "--size",
                             "800x500", "-o", files.path("g.png")});
    EXPECT_EQ(png.status, 0) << png.err.constData();
    EXPECT_TRUE(TestFiles::read(files.path("g.png")).startsWith("\x89PNG"));
    EXPECT_EQ(cli({"--home", home, "plot", path, "--value", "1", "-o", files.path("g.pdf")}).status,
              0);
    EXPECT_TRUE(TestFiles::read(files.path("g.pdf")).startsWith("%PDF"));
    // The picture explains itself: the title lines and each value's symbol and unit.
    QProcess text;
    // pdftotext and pdfinfo run as outside programs; if either cannot start, its output is empty
    // and the expectations fail.
    text.start(QStringLiteral("pdftotext"), {files.path("g.pdf"), "-"});
    text.waitForFinished(30000);
    const QString words = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(words.contains("P1 [kPa] Pressure 1")) << qPrintable(words);
    EXPECT_TRUE(words.contains("Control of data encryption")) << qPrintable(words);
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {files.path("g.pdf")});
    info.waitForFinished(30000);
    const QString meta = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(meta.contains("Graph - m.txt")) << qPrintable(meta);
    EXPECT_TRUE(meta.contains("K417-RP")) << qPrintable(meta);
    // Value 9 is not in the fixture, and no --value at all, both exit 64.
    EXPECT_EQ(cli({"--home", home, "plot", path, "--value", "9", "-o", files.path("x.png")}).status,
              64);
    EXPECT_EQ(cli({"--home", home, "plot", path, "-o", files.path("x.png")}).status, 64);
    // Drawing reads the settings and writes nothing beside the picture.
    EXPECT_TRUE(QDir(home).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    // Never over the archive it draws, however the path is spelt.
    const QByteArray before = TestFiles::read(path);
    // A symbolic link to the archive is a third spelling of the same file.
    QFile::link(path, files.path("link.txt"));
    for (const QString& target : {path, files.path("./m.txt"), files.path("link.txt")}) {
        const Outcome over = cli({"--home", home, "plot", path, "--value", "0", "-o", target});
        // Each spelling is refused with 73, and the message names m.txt, even for the link.
        EXPECT_EQ(over.status, 73) << qPrintable(target);
        EXPECT_TRUE(over.err.contains("Data cannot be written to file:\nm.txt"))
            << over.err.constData();
    }
    // The archive's bytes are unchanged after all three refusals.
    EXPECT_EQ(TestFiles::read(path), before);
}

// ldd lists the shared libraries the binary loads: Qt Core must be there, Widgets and Gui must
// not.
TEST(Cli, FileAndDeviceCommandsNeedNoWidgetLibrary) {
    QProcess ldd;
    ldd.start("ldd", {K417RP_CLI});
    ASSERT_TRUE(ldd.waitForFinished());
    const QByteArray libraries = ldd.readAllStandardOutput();
    EXPECT_TRUE(libraries.contains("libQt6Core")) << libraries.constData();
    EXPECT_FALSE(libraries.contains("libQt6Widgets")) << libraries.constData();
    EXPECT_FALSE(libraries.contains("libQt6Gui")) << libraries.constData();
}
