// The event and authorization registers read from the simulator: the file written is the log
// the device keeps, byte for byte, and checks clean.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QProcess>

#include "Simulator.h"
#include "TestFiles.h"
#include "archive/ArchiveCheck.h"
#include "archive/FileKindProbe.h"
#include "link/LinkSettings.h"
#include "link/LogRead.h"
#include "shell/Progress.h"

using namespace k417;
using k417::test::Simulator;
using k417::test::TestFiles;

namespace {

struct Recorder : Progress {
    QStringList statuses;
    int stopAfterStatuses = -1;
    void setStatus(const QString& text, Tone) override { statuses << text; }
    bool stopRequested() const override {
        return stopAfterStatuses >= 0 && statuses.size() >= stopAfterStatuses;
    }
};

LinkSettings tcpTo(const QString& port) {
    LinkSettings s;
    s.mode = "TCP/IP";
    s.ipPort = port;
    return s;
}

LinkSettings serialTo(const QString& pty) {
    LinkSettings s;
    s.portName = pty;
    return s;
}

LogRead::Result readInto(const LinkSettings& settings, LogRead::Kind kind, QByteArray& written,
                         Recorder& progress) {
    RSN485 link("K417", "ADMIN 03", settings);
    QBuffer out(&written);
    out.open(QIODevice::WriteOnly);
    return LogRead::read(link, kind, CodeAlphabet(), out, progress);
}

}  // namespace

TEST(LogRead, BothRegistersOverTcpAndAPseudoTerminal) {
    TestFiles files;
    const QByteArray events = FixtureGenerator(TestFiles::spec(FileKind::Events, 100)).bytes();
    const QByteArray auth = FixtureGenerator(TestFiles::spec(FileKind::Auth, 23)).bytes();
    const QStringList served{"--events", files.write("e.txt", events), "--auth",
                             files.write("a.txt", auth)};
    for (const bool serial : {false, true}) {
        Simulator sim(QStringList{serial ? "--pty" : "--tcp"} +
                      (serial ? QStringList{} : QStringList{"0"}) + served);
        const LinkSettings settings = serial ? serialTo(sim.pty) : tcpTo(sim.port);
        for (const auto& [kind, expected] :
             {std::pair{LogRead::Kind::Events, events}, std::pair{LogRead::Kind::Auth, auth}}) {
            QByteArray written;
            Recorder progress;
            const LogRead::Result r = readInto(settings, kind, written, progress);
            ASSERT_EQ(r.status, LogRead::Status::Completed) << serial << qPrintable(r.log);
            EXPECT_EQ(written, expected) << serial;  // heading, texts, numbers and codes
            EXPECT_EQ(r.entries, kind == LogRead::Kind::Events ? 100 : 23);
            EXPECT_EQ(progress.statuses.last(), LogRead::texts(kind).completedStatus);
            // The register ends with code 25 (a full last packet) or an empty packet.
            EXPECT_FALSE(r.endMessage.isEmpty());
        }
    }
    // Entries per packet: at most 7 events or 5 authorization entries over TCP/IP.
    EXPECT_EQ(LogRead::entriesPerPacket(tcpTo("1"), LogRead::Kind::Events), 7);
    EXPECT_EQ(LogRead::entriesPerPacket(tcpTo("1"), LogRead::Kind::Auth), 5);
    EXPECT_EQ(LogRead::entriesPerPacket(serialTo("x"), LogRead::Kind::Events), 92);
    EXPECT_EQ(LogRead::entriesPerPacket(serialTo("x"), LogRead::Kind::Auth), 68);
}

TEST(LogRead, WrongNumbersAreRecoveredWithoutDuplicates) {
    TestFiles files;
    const QByteArray events = FixtureGenerator(TestFiles::spec(FileKind::Events, 30)).bytes();
    const QString path = files.write("e.txt", events);
    // A wrong heading line number (answer 1), a wrong packet number (answer 8: the heading
    // takes five lines and its end), a wrong check byte in a packet.
    for (const char* fault : {"number:1", "number@8", "number@10", "crc@9"}) {
        Simulator sim({"--tcp", "0", "--events", path, "--fault", fault});
        QByteArray written;
        Recorder progress;
        const LogRead::Result r =
            readInto(tcpTo(sim.port), LogRead::Kind::Events, written, progress);
        ASSERT_EQ(r.status, LogRead::Status::Completed) << fault;
        EXPECT_EQ(written, events) << fault;
    }
}

TEST(LogRead, CodeTwentyFiveAtOnceAndThreeCrcFailures) {
    TestFiles files;
    const QByteArray none = FixtureGenerator(TestFiles::spec(FileKind::Events, 0)).bytes();
    {
        Simulator sim({"--tcp", "0", "--events", files.write("e.txt", none)});
        QByteArray written;
        Recorder progress;
        const LogRead::Result r =
            readInto(tcpTo(sim.port), LogRead::Kind::Events, written, progress);
        ASSERT_EQ(r.status, LogRead::Status::Completed);
        EXPECT_EQ(r.entries, 0);
        EXPECT_EQ(written, none);  // the heading only
        EXPECT_EQ(r.endMessage, LogRead::texts(LogRead::Kind::Events).code25Message);
    }
    {
        // A register that answers its first entry request with code 25: the heading alone.
        const QByteArray some = FixtureGenerator(TestFiles::spec(FileKind::Events, 8)).bytes();
        Simulator sim({"--tcp", "0", "--events", files.write("e8.txt", some), "--fault", "code25"});
        QByteArray written;
        Recorder progress;
        const LogRead::Result r =
            readInto(tcpTo(sim.port), LogRead::Kind::Events, written, progress);
        ASSERT_EQ(r.status, LogRead::Status::Completed);
        EXPECT_EQ(r.entries, 0);
        EXPECT_EQ(written, none.left(written.size()));
        EXPECT_EQ(written.count('\n'), 5);
    }
    Simulator sim({"--tcp", "0", "--auth", files.write("a.txt", none), "--fault", "crc"});
    QByteArray written;
    Recorder progress;
    const LogRead::Result r = readInto(tcpTo(sim.port), LogRead::Kind::Auth, written, progress);
    EXPECT_EQ(r.status, LogRead::Status::Failed);
    EXPECT_TRUE(r.inHeading);
    EXPECT_EQ(r.log,
              "1. Invalid CRC at received data.\n2. Invalid CRC at received data.\n"
              "3. Invalid CRC at received data.\n");
    EXPECT_EQ(progress.statuses.last(), "Communication terminated - transmitted data errors.");
}

TEST(LogRead, FewerEntriesThanOnePacket) {
    TestFiles files;
    const QByteArray events = FixtureGenerator(TestFiles::spec(FileKind::Events, 5)).bytes();
    Simulator sim({"--tcp", "0", "--events", files.write("e.txt", events)});
    QByteArray written;
    Recorder progress;
    const LogRead::Result r = readInto(tcpTo(sim.port), LogRead::Kind::Events, written, progress);
    ASSERT_EQ(r.status, LogRead::Status::Completed);
    EXPECT_EQ(r.entries, 5);  // the first packet of 7 holds them; the next request gets 25
    EXPECT_EQ(written, events);
    EXPECT_EQ(r.endMessage, LogRead::texts(LogRead::Kind::Events).code25Message);
}

TEST(LogRead, StopKeepsWhatWasWritten) {
    TestFiles files;
    const QByteArray events = FixtureGenerator(TestFiles::spec(FileKind::Events, 30)).bytes();
    Simulator sim({"--tcp", "0", "--events", files.write("e.txt", events)});
    QByteArray written;
    Recorder progress;
    progress.stopAfterStatuses = 1;  // during the heading
    const LogRead::Result r = readInto(tcpTo(sim.port), LogRead::Kind::Events, written, progress);
    EXPECT_EQ(r.status, LogRead::Status::Stopped);
    EXPECT_EQ(progress.statuses.last(), "Reading of events log was aborted.");
    EXPECT_TRUE(events.startsWith(written));
}

TEST(LogRead, TheCommandLineWritesALogThatChecksClean) {
    TestFiles files;
    const QString events =
        files.write("e.txt", FixtureGenerator(TestFiles::spec(FileKind::Events, 40)).bytes());
    const QString copy = files.path("copy.txt");
    // read-log events against a simulator with these options: exit status, stdout, stderr.
    struct Run {
        int status = -1;
        QByteArray out, err;
    };
    auto readLog = [&](const QStringList& fault, const QString& target) {
        Simulator sim(QStringList{"--tcp", "0", "--events", events} + fault);
        QProcess cli;
        cli.start(QStringLiteral(K417RP_CLI),
                  {"--home", files.path(""), "--address", "3", "--tcp", "127.0.0.1:" + sim.port,
                   "read-log", "events", "-o", target});
        Run r;
        if (cli.waitForFinished(30000)) {
            r.status = cli.exitCode();
        }
        r.out = cli.readAllStandardOutput();
        r.err = cli.readAllStandardError();
        return r;
    };
    const Run ok = readLog({"--fault", "number:2"}, copy);
    EXPECT_EQ(ok.status, 0) << ok.err.constData();
    EXPECT_EQ(ok.out, "40 entries written\n");
    EXPECT_EQ(TestFiles::read(copy), TestFiles::read(events));
    // A device busy from the first answer on: its refusal, exit 2.
    const Run busy = readLog({"--fault", "busy19"}, files.path("busy.txt"));
    EXPECT_EQ(busy.status, 2);
    EXPECT_TRUE(busy.err.startsWith("19\n"));
    // A register whose heading ends before its first line fails, the file as it was.
    const Run headless = readLog({"--code", "ER_H:24"}, copy);
    EXPECT_EQ(headless.status, 69);
    EXPECT_TRUE(headless.err.startsWith("1. The device sent no heading line."))
        << headless.err.constData();
    EXPECT_EQ(TestFiles::read(copy), TestFiles::read(events));
    // A silent device leaves the file read before exactly as it was.
    EXPECT_EQ(readLog({"--fault", "silence"}, copy).status, 69);
    EXPECT_EQ(TestFiles::read(copy), TestFiles::read(events));
    int code = -1;
    auto file = FileKindProbe::open(FileKind::Events, copy, CodeAlphabet(), code);
    ASSERT_EQ(code, 0);
    Progress quiet;
    ArchiveCheck check;
    ASSERT_EQ(check.run(*file, quiet), ArchiveCheck::Result::Completed);
    EXPECT_EQ(file->correctCount, 40);
    EXPECT_EQ(file->invalidCount, 0);
    EXPECT_EQ(file->gapCount, 0);
}

TEST(LogRead, RegistersAndHeadingsThatNeverEndStop) {
    TestFiles files;
    const QString events =
        files.write("e.txt", FixtureGenerator(TestFiles::spec(FileKind::Events, 30)).bytes());
    {
        // Entries that go round for ever: the read ends after the 500 a register holds.
        Simulator sim({"--tcp", "0", "--events", events, "--endless", "register"});
        QByteArray written;
        Recorder progress;
        const LogRead::Result r =
            readInto(tcpTo(sim.port), LogRead::Kind::Events, written, progress);
        ASSERT_EQ(r.status, LogRead::Status::Completed) << qPrintable(r.log);
        EXPECT_EQ(r.entries, 500);
        EXPECT_TRUE(r.registerOverrun);
        EXPECT_TRUE(r.endMessage.endsWith(LogRead::registerFullNote()));
        EXPECT_EQ(written.count("\r\n"), 5 + 500);
    }
    {
        // The same entries round again: equal entries are ordinary, so the entries' count
        // ends it, at the 500 a register holds.
        Simulator sim({"--tcp", "0", "--events", events, "--endless", "round"});
        QByteArray written;
        Recorder progress;
        const LogRead::Result r =
            readInto(tcpTo(sim.port), LogRead::Kind::Events, written, progress);
        ASSERT_EQ(r.status, LogRead::Status::Completed) << qPrintable(r.log);
        EXPECT_EQ(r.entries, 500);
        EXPECT_TRUE(r.endMessage.endsWith(LogRead::registerFullNote()));
    }
    {
        Simulator sim({"--tcp", "0", "--events", events, "--endless", "heading"});
        QByteArray written;
        Recorder progress;
        const LogRead::Result r =
            readInto(tcpTo(sim.port), LogRead::Kind::Events, written, progress);
        EXPECT_EQ(r.status, LogRead::Status::Failed);
        EXPECT_EQ(r.log, "1. No end of heading after 100 lines.\n");
    }
}

TEST(LogRead, RecoveryKeepsThePacketNumberAndAsksAgainByNumber) {
    TestFiles files;
    const QByteArray events = FixtureGenerator(TestFiles::spec(FileKind::Events, 30)).bytes();
    const QString path = files.write("e.txt", events);
    // Answers: 1-5 heading lines, 6 its end (24), then packets of seven from answer 7.
    const QList<QStringList> cases{
        {"--keep-packet-numbers", "--fault", "number@8"},
        {"--fault", "number@8"},
        {"--fault", "crc@8", "--fault", "crc@10"},
        {"--keep-packet-numbers", "--fault", "crc@8", "--fault", "crc@10"},
        {"--fault", "late@9"},
        {"--fault", "junk@8"},
        {"--fault", "late@9", "--late-ms", "1800"},
        {"--fault", "late@9", "--late-ms", "2300"},
        // A copy of an answer after the next request left: never taken for the next line or
        // packet.
        {"--fault", "twice@2"},
        {"--fault", "twice@6"},
        {"--fault", "twice@7"},
        {"--fault", "twice@8"}};
    for (const QStringList& faults : cases) {
        Simulator sim(QStringList{"--tcp", "0", "--events", path} + faults);
        QByteArray written;
        Recorder progress;
        const LogRead::Result r =
            readInto(tcpTo(sim.port), LogRead::Kind::Events, written, progress);
        ASSERT_EQ(r.status, LogRead::Status::Completed)
            << qPrintable(faults.join(' ') + "\n" + r.log);
        EXPECT_EQ(written, events) << qPrintable(faults.join(' '));
    }
}

TEST(LogRead, EqualEntriesAreOrdinaryAlsoAcrossAPacketsEdge) {
    // A threshold flapping twice in one second: entries 7 and 8 (the last of the first
    // packet of seven and the first of the next) are the same text.
    TestFiles files;
    QList<QByteArray> lines =
        FixtureGenerator(TestFiles::spec(FileKind::Events, 30)).bytes().split('\n');
    auto entryOf = [](const QByteArray& line) {
        QList<QByteArray> fields = line.split(';');
        fields.resize(fields.size() - 3);
        return fields.join(';');
    };
    const QByteArray seventh = entryOf(lines[5 + 6]);
    lines[5 + 7] = seventh + lines[5 + 7].mid(entryOf(lines[5 + 7]).size());
    const QString path = files.write("e.txt", lines.join('\n'));
    Simulator sim({"--tcp", "0", "--events", path});
    QByteArray written;
    Recorder progress;
    const LogRead::Result r = readInto(tcpTo(sim.port), LogRead::Kind::Events, written, progress);
    ASSERT_EQ(r.status, LogRead::Status::Completed) << qPrintable(r.log);
    EXPECT_EQ(r.entries, 30);
    const QList<QByteArray> out = written.split('\n');
    EXPECT_EQ(entryOf(out[5 + 6]), seventh);
    EXPECT_EQ(entryOf(out[5 + 7]), seventh);
}
