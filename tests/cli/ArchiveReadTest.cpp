// The archive of an interval read from the simulator over TCP and a pseudo-terminal: the file
// written is a main archive that opens and checks clean.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QProcess>
#include <QSet>

#include "Simulator.h"
#include "TestFiles.h"
#include "archive/ArchiveCheck.h"
#include "archive/CLSplik.h"
#include "link/ArchiveRead.h"
#include "link/LinkSettings.h"
#include "shell/Progress.h"

using namespace k417;
using k417::test::Simulator;
using k417::test::TestFiles;

namespace {

struct Recorder : Progress {
    QStringList statuses;
    int stopAfterStatuses = -1;
    qint64 records = 0;
    qint64 stopAfterRecords = -1;  // a guard for reads that would not end
    void setStatus(const QString& text, Tone) override { statuses << text; }
    bool stopRequested() const override {
        return (stopAfterStatuses >= 0 && statuses.size() >= stopAfterStatuses) ||
               (stopAfterRecords >= 0 && records >= stopAfterRecords);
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

struct Read {
    ArchiveRead::Result result;
    QByteArray bytes;
    QStringList statuses;
};

Read readArchive(const LinkSettings& settings, const QByteArray& begin, const QByteArray& end,
                 int stopAfterStatuses = -1, qint64 stopAfterRecords = -1) {
    RSN485 link("K417", "ADMIN 03", settings);
    Recorder progress;
    progress.stopAfterStatuses = stopAfterStatuses;
    progress.stopAfterRecords = stopAfterRecords;
    const ArchiveRead::Info info = ArchiveRead::info(link, progress);
    EXPECT_EQ(info.status, ArchiveRead::InfoStatus::Read) << qPrintable(link.errorText());
    Read r;
    QBuffer out(&r.bytes);
    out.open(QIODevice::WriteOnly);
    r.result = ArchiveRead::read(
        link, begin, end, info.recordLength, out, progress,
        [&progress](qint64 n) { progress.records = n; },
        info.youngestDate + ';' + info.youngestTime);
    r.statuses = progress.statuses;
    return r;
}

// The requests a simulator's --log file holds, one a line.
QStringList requestsIn(const QString& log) {
    return QString::fromLatin1(TestFiles::read(log)).split('\n', Qt::SkipEmptyParts);
}

// The records' own numbers, in the file's order.
QList<qint64> numbersOf(const QByteArray& bytes) {
    TestFiles files;
    CLSplik f(files.write("n.txt", bytes));
    EXPECT_EQ(f.ReadHeading(), 0);
    QList<qint64> out;
    for (qint64 i = 0; i < f.recordCount; ++i) {
        const QByteArray r = bytes.mid(int(f.dataStart + i * f.recordLength), int(f.recordLength));
        out << r.mid(r.size() - 13, 6).toLongLong();
    }
    return out;
}

// A main archive as the program opens it; its heading and records.
struct Archive {
    QByteArray heading;
    QList<QByteArray> records;  // with CR LF
    explicit Archive(const QByteArray& bytes) {
        TestFiles files;
        CLSplik f(files.write("a.txt", bytes));
        EXPECT_EQ(f.ReadHeading(), 0);
        heading = bytes.left(int(f.dataStart));
        for (qint64 i = 0; i < f.recordCount; ++i) {
            records << bytes.mid(int(f.dataStart + i * f.recordLength), int(f.recordLength));
        }
    }
};

// The written file opens as a main archive and every record checks.
void checksClean(const QByteArray& bytes, qint64 records) {
    TestFiles files;
    CLSplik f(files.write("read.txt", bytes));
    ASSERT_EQ(f.ReadHeading(), 0);
    Progress quiet;
    ArchiveCheck check;
    ASSERT_EQ(check.run(f, quiet), ArchiveCheck::Result::Completed);
    EXPECT_EQ(f.correctCount, records);
    EXPECT_EQ(f.invalidCount, 0);
}

}  // namespace

TEST(ArchiveRead, IntervalsOverTcpAndAPseudoTerminal) {
    TestFiles files;
    FixtureSpec spec = TestFiles::spec(FileKind::Main, 300);  // one a minute from 24-01-01
    spec.channels = 12;  // long records: several packets over either link
    const QByteArray bytes = FixtureGenerator(spec).bytes();
    const Archive archive(bytes);
    const QString path = files.write("arch.txt", bytes);
    for (const bool serial : {false, true}) {
        Simulator sim(serial ? QStringList{"--pty", "--archive", path}
                             : QStringList{"--tcp", "0", "--archive", path});
        const LinkSettings settings = serial ? serialTo(sim.pty) : tcpTo(sim.port);
        // The whole archive: the file is the archive, byte for byte.
        const Read all = readArchive(settings, "24-01-01;00:00:00", "24-01-02;00:00:00");
        ASSERT_EQ(all.result.status, ArchiveRead::Status::Completed) << qPrintable(all.result.log);
        EXPECT_EQ(all.bytes, bytes) << serial;
        EXPECT_EQ(all.statuses.last(), "Archive reading has been completed.");
        // Records up to the end of the interval, which a packet passes.
        const Read part = readArchive(settings, "24-01-01;01:00:30", "24-01-01;02:10:00");
        ASSERT_EQ(part.result.status, ArchiveRead::Status::Completed);
        EXPECT_EQ(part.bytes, archive.heading + archive.records.mid(61, 70).join());
        checksClean(part.bytes, 70);
        // An interval after the youngest record: the heading alone.
        const Read after = readArchive(settings, "25-01-01;00:00:00", "25-01-02;00:00:00");
        ASSERT_EQ(after.result.status, ArchiveRead::Status::Completed);
        EXPECT_EQ(after.bytes, archive.heading);
        EXPECT_EQ(after.result.records, 0);
    }
    EXPECT_EQ(ArchiveRead::recordsPerPacket(serialTo("x"), 103), 25);
    EXPECT_EQ(ArchiveRead::recordsPerPacket(tcpTo("1"), 103), 2);
    EXPECT_EQ(ArchiveRead::recordsPerPacket(tcpTo("1"), 300), 1);
}

TEST(ArchiveRead, AWrappedCyclicArchiveEndsWhenItComesRound) {
    TestFiles files;
    const QByteArray bytes = FixtureGenerator(TestFiles::spec(FileKind::Main, 50)).bytes();
    const Archive archive(bytes);
    // The device's ring: the newest 20 records stand before the oldest 30.
    const QByteArray wrapped =
        archive.heading + archive.records.mid(30).join() + archive.records.mid(0, 30).join();
    Simulator sim({"--tcp", "0", "--archive", files.write("w.txt", wrapped)});
    const Read r = readArchive(tcpTo(sim.port), "24-01-01;00:00:00", "24-01-02;00:00:00");
    ASSERT_EQ(r.result.status, ArchiveRead::Status::Completed);
    EXPECT_EQ(r.result.records, 50);  // every record once, from the oldest on
    EXPECT_EQ(r.bytes, bytes);
}

TEST(ArchiveRead, WrongNumbersAndCheckBytesAreRecoveredWithoutDuplicates) {
    TestFiles files;
    const QByteArray bytes = FixtureGenerator(TestFiles::spec(FileKind::Main, 40)).bytes();
    const QString path = files.write("a.txt", bytes);
    // Answers: 1 H_INFO, 2-3 search, 4-11 the heading (seven lines and its end), then packets.
    for (const char* fault : {"number@5", "number@13", "number@15", "crc@14", "crc@3"}) {
        Simulator sim({"--tcp", "0", "--archive", path, "--fault", fault});
        const Read r = readArchive(tcpTo(sim.port), "24-01-01;00:00:00", "24-01-02;00:00:00");
        ASSERT_EQ(r.result.status, ArchiveRead::Status::Completed) << fault;
        EXPECT_EQ(r.bytes, bytes) << fault;
    }
    // Three wrong check bytes in a row end the read with a three-line attempt log.
    Simulator sim({"--tcp", "0", "--archive", path, "--fault", "crc@5", "--fault", "crc@6",
                   "--fault", "crc@7"});
    const Read failed = readArchive(tcpTo(sim.port), "24-01-01;00:00:00", "24-01-02;00:00:00");
    EXPECT_EQ(failed.result.status, ArchiveRead::Status::Failed);
    EXPECT_EQ(failed.result.log,
              "1. Invalid CRC at received data.\n2. Invalid CRC at received data.\n"
              "3. Invalid CRC at received data.\n");
    EXPECT_EQ(failed.statuses.last(), "Communication terminated - transmitted data errors.");
}

TEST(ArchiveRead, APacketWithAWrongNumberIsAskedForFromTheNextRecordNotReceived) {
    TestFiles files;
    const QByteArray bytes = FixtureGenerator(TestFiles::spec(FileKind::Main, 40)).bytes();
    const QString path = files.write("a.txt", bytes);
    const QString log = files.path("requests.log");
    auto readWith = [&](const QStringList& faults, Read& r) {
        QFile::remove(log);
        {
            Simulator sim(QStringList{"--tcp", "0", "--archive", path, "--log", log} + faults);
            r = readArchive(tcpTo(sim.port), "24-01-01;00:00:00", "24-01-02;00:00:00");
        }
        return QString::fromLatin1(TestFiles::read(log)).split('\n', Qt::SkipEmptyParts);
    };
    // The answers that carry packets, counted from a clean read: "03;H;0;3;", then "03;H;".
    Read clean;
    const QStringList requests = readWith({}, clean);
    ASSERT_EQ(clean.result.status, ArchiveRead::Status::Completed);
    const qsizetype first = requests.indexOf("03;H;0;3;");
    ASSERT_GE(first, 0) << qPrintable(requests.join(' '));
    ASSERT_EQ(requests.value(first + 2), "03;H;");
    // The third packet comes with a wrong number: two packets (six records) are in, so the
    // read asks for record 6 on, not for the interval's start again.
    const int third = int(first) + 3;  // answers count from 1
    Read recovered;
    const QStringList again = readWith({"--fault", QString("number@%1").arg(third)}, recovered);
    ASSERT_EQ(recovered.result.status, ArchiveRead::Status::Completed)
        << qPrintable(recovered.result.log);
    EXPECT_EQ(recovered.bytes, bytes);
    EXPECT_TRUE(again.contains("03;H;6;3;")) << qPrintable(again.join(' '));
    EXPECT_EQ(again.count("03;H;0;3;"), 1);
}

TEST(ArchiveRead, ALostAnswerToTheLastHeadingLineIsAskedForAgain) {
    TestFiles files;
    const QByteArray bytes = FixtureGenerator(TestFiles::spec(FileKind::Main, 10)).bytes();
    const QString path = files.write("a.txt", bytes);
    const QString log = files.path("requests.log");
    QStringList clean;
    {
        Simulator sim({"--tcp", "0", "--archive", path, "--log", log});
        ASSERT_EQ(
            readArchive(tcpTo(sim.port), "24-01-01;00:00:00", "24-01-02;00:00:00").result.status,
            ArchiveRead::Status::Completed);
    }
    clean = QString::fromLatin1(TestFiles::read(log)).split('\n', Qt::SkipEmptyParts);
    // The answer to the last heading line: the request before the one the device ends with 24.
    const qsizetype packets = clean.indexOf("03;H;0;3;");
    ASSERT_GT(packets, 2);
    const int lastLine = int(packets) - 1;  // answers count from 1
    for (const char* fault : {"silence", "busy90"}) {
        Simulator sim({"--tcp", "0", "--archive", path, "--fault",
                       QString("%1@%2").arg(fault).arg(lastLine)});
        const Read r = readArchive(tcpTo(sim.port), "24-01-01;00:00:00", "24-01-02;00:00:00");
        ASSERT_EQ(r.result.status, ArchiveRead::Status::Completed) << fault;
        EXPECT_EQ(r.bytes, bytes) << fault;  // every heading line, none lost
    }
}

TEST(ArchiveRead, AStateCodeInTheBeginSearchEndsTheRead) {
    TestFiles files;
    const QByteArray bytes = FixtureGenerator(TestFiles::spec(FileKind::Main, 10)).bytes();
    // Answer 2 is the search for the begin: it carries no record number to start from.
    Simulator sim({"--tcp", "0", "--archive", files.write("a.txt", bytes), "--fault", "search@2"});
    const Read r = readArchive(tcpTo(sim.port), "24-01-01;00:00:00", "24-01-02;00:00:00");
    EXPECT_EQ(r.result.status, ArchiveRead::Status::Failed);
    EXPECT_EQ(r.result.log, "1. ERROR CODE: 13\n");
    EXPECT_TRUE(r.bytes.isEmpty());
}

TEST(ArchiveRead, StopDuringTheHeadingKeepsTheLinesRead) {
    TestFiles files;
    const QByteArray bytes = FixtureGenerator(TestFiles::spec(FileKind::Main, 40)).bytes();
    Simulator sim({"--tcp", "0", "--archive", files.write("a.txt", bytes)});
    // Statuses: information, its end, the search, the heading: stop there.
    const Read r = readArchive(tcpTo(sim.port), "24-01-01;00:00:00", "24-01-02;00:00:00", 4);
    EXPECT_EQ(r.result.status, ArchiveRead::Status::Stopped);
    EXPECT_EQ(r.statuses.last(), "Reading of archive has been interrupted.");
    EXPECT_TRUE(bytes.startsWith(r.bytes));
}

TEST(ArchiveRead, TheCommandLine) {
    TestFiles files;
    const QString path =
        files.write("a.txt", FixtureGenerator(TestFiles::spec(FileKind::Main, 100)).bytes());
    auto run = [&](const QStringList& sim, const QStringList& args) {
        Simulator device(sim + QStringList{"--archive", path});
        QProcess cli;
        cli.start(QStringLiteral(K417RP_CLI),
                  QStringList{"--home", files.path(""), "--address", "3", "--tcp",
                              "127.0.0.1:" + device.port} +
                      args);
        cli.waitForFinished(60000);
        return std::make_pair(cli.exitCode(), cli.readAllStandardError());
    };
    const QString copy = files.path("copy.txt");
    const auto ok = run({"--tcp", "0"}, {"read-archive", "--from", "24-01-01;00:10:00", "--to",
                                         "24-01-01;00:59:59", "-o", copy});
    EXPECT_EQ(ok.first, 0) << ok.second.constData();
    EXPECT_TRUE(ok.second.startsWith("Data Reading from archive device completed"));
    checksClean(TestFiles::read(copy), 50);
    EXPECT_EQ(run({"--tcp", "0"}, {"read-archive", "--from", "24-01-02;00:00:00", "--to",
                                   "24-01-01;00:00:00", "-o", copy})
                  .first,
              64);
    const auto busy = run(
        {"--tcp", "0", "--fault", "busy19"},
        {"read-archive", "--from", "24-01-01;00:00:00", "--to", "24-01-02;00:00:00", "-o", copy});
    EXPECT_EQ(busy.first, 2);
    EXPECT_TRUE(busy.second.startsWith("19\n"));
    // A read that fails part way leaves the earlier file as it was; what it got is kept in
    // FILE.part, and the message says where.
    const QByteArray earlier = TestFiles::read(copy);
    const auto broken = run(
        {"--tcp", "0", "--fault", "crc@5", "--fault", "crc@6", "--fault", "crc@7"},
        {"read-archive", "--from", "24-01-01;00:00:00", "--to", "24-01-02;00:00:00", "-o", copy});
    EXPECT_EQ(broken.first, 69);
    EXPECT_TRUE(broken.second.startsWith("1. Invalid CRC at received data."));
    EXPECT_EQ(TestFiles::read(copy), earlier);
    EXPECT_TRUE(
        broken.second.contains("What was read is kept in file:\n" + copy.toUtf8() + ".part"))
        << broken.second.constData();
    const QByteArray part = TestFiles::read(copy + ".part");
    EXPECT_FALSE(part.isEmpty());
    EXPECT_TRUE(earlier.startsWith(part.left(40)));
    // A device that ends the heading before its first line: no file can be made of that.
    QFile::remove(copy + ".part");
    const auto headless = run(
        {"--tcp", "0", "--code", "H_H:24"},
        {"read-archive", "--from", "24-01-01;00:00:00", "--to", "24-01-02;00:00:00", "-o", copy});
    EXPECT_EQ(headless.first, 69);
    EXPECT_TRUE(headless.second.startsWith("1. The device sent no heading line.\n2. "))
        << headless.second.constData();
    EXPECT_EQ(TestFiles::read(copy), earlier);
    EXPECT_FALSE(QFile::exists(copy + ".part"));
    // A device that falls silent before anything comes: no part, the file as it was.
    const auto silent = run(
        {"--tcp", "0", "--fault", "silence"},
        {"read-archive", "--from", "24-01-01;00:00:00", "--to", "24-01-02;00:00:00", "-o", copy});
    EXPECT_EQ(silent.first, 69);
    EXPECT_EQ(TestFiles::read(copy), earlier);
    EXPECT_FALSE(QFile::exists(copy + ".part"));
    for (const QString& name : QDir(files.path("")).entryList(QDir::Files | QDir::Hidden)) {
        EXPECT_FALSE(name.contains("~")) << qPrintable(name);
    }
}

TEST(ArchiveRead, ARingThatArchivesDuringTheReadEndsWithEveryRecordOnce) {
    TestFiles files;
    const QString path =
        files.write("ring.txt", FixtureGenerator(TestFiles::spec(FileKind::Main, 20)).bytes());
    for (const bool serial : {false, true}) {
        // The device writes a record into the oldest place for every packet it answers:
        // the first record read is the first one overwritten.
        Simulator sim(serial ? QStringList{"--pty", "--archive", path, "--archiving", "1"}
                             : QStringList{"--tcp", "0", "--archive", path, "--archiving", "1"});
        const Read r = readArchive(serial ? serialTo(sim.pty) : tcpTo(sim.port),
                                   "24-01-01;00:00:00", "25-01-01;00:00:00", -1, 1000);
        ASSERT_EQ(r.result.status, ArchiveRead::Status::Completed) << serial;
        EXPECT_GE(r.result.records, 20);
        EXPECT_LT(r.result.records, 200) << serial;
        // Each record once, in the device's order: numbers one after another.
        const QList<qint64> numbers = numbersOf(r.bytes);
        ASSERT_EQ(numbers.size(), r.result.records);
        for (int i = 1; i < numbers.size(); ++i) {
            ASSERT_EQ(numbers[i], numbers[i - 1] + 1) << serial << " at " << i;
        }
        checksClean(r.bytes, r.result.records);
    }
}

TEST(ArchiveRead, RecordNumbersThatWrapAreAskedForAsTheDeviceNumbersThem) {
    TestFiles files;
    FixtureSpec spec = TestFiles::spec(FileKind::Main, 200);
    spec.firstSequence = 999900;  // 999900 ... 999999, 000000 ... 000099
    const QByteArray bytes = FixtureGenerator(spec).bytes();
    const QString path = files.write("a.txt", bytes);
    const QString log = files.path("requests.log");
    const QStringList device{"--tcp",       "0",       "--archive", path,
                             "--numbering", "records", "--log",     log};
    QStringList clean;
    {
        Simulator sim(device);
        const Read r = readArchive(tcpTo(sim.port), "24-01-01;00:00:00", "24-01-02;00:00:00");
        ASSERT_EQ(r.result.status, ArchiveRead::Status::Completed) << qPrintable(r.result.log);
        EXPECT_EQ(r.bytes, bytes);  // code 25 after the youngest ends the read well
        clean = requestsIn(log);
    }
    // 67 packets of three, then the request the device answers with 25.
    ASSERT_EQ(clean.size(), clean.indexOf("03;H;999900;3;") + 68);
    EXPECT_EQ(clean.last(), "03;H;");
    // Packet 40 (records 118 to 120) comes with a wrong number: 117 are in, so the read asks
    // again from the last one received, the device's number 16, after the wrap.
    const int answer = int(clean.indexOf("03;H;999900;3;")) + 1 + 39;
    QFile::remove(log);
    Simulator sim(device + QStringList{"--fault", QString("number@%1").arg(answer)});
    const Read r = readArchive(tcpTo(sim.port), "24-01-01;00:00:00", "24-01-02;00:00:00");
    ASSERT_EQ(r.result.status, ArchiveRead::Status::Completed) << qPrintable(r.result.log);
    EXPECT_EQ(r.bytes, bytes);
    EXPECT_TRUE(requestsIn(log).contains("03;H;16;3;")) << qPrintable(requestsIn(log).join(' '));
}

TEST(ArchiveRead, AFailedAnswerIsAskedForAgainByNumber) {
    TestFiles files;
    const QByteArray bytes = FixtureGenerator(TestFiles::spec(FileKind::Main, 40)).bytes();
    const QString path = files.write("a.txt", bytes);
    const QString log = files.path("requests.log");
    QStringList clean;
    {
        Simulator sim({"--tcp", "0", "--archive", path, "--log", log});
        ASSERT_EQ(
            readArchive(tcpTo(sim.port), "24-01-01;00:00:00", "24-01-02;00:00:00").result.status,
            ArchiveRead::Status::Completed);
        clean = requestsIn(log);
    }
    const int first = int(clean.indexOf("03;H;0;3;")) + 1;  // answers count from 1
    // Two lost answers two packets apart, a busy one, and a search answered busy: each an
    // attempt, and nothing skipped.
    const QList<QStringList> cases{
        {"--fault", QString("crc@%1").arg(first + 2), "--fault", QString("crc@%1").arg(first + 4)},
        {"--fault", QString("silence@%1").arg(first + 3)},
        {"--fault", QString("busy90@%1").arg(first + 1)},
        {"--fault", "busy90@2"},
        {"--fault", "late@2"},
        {"--fault", QString("late@%1").arg(first + 3)},
        {"--fault", QString("double@%1").arg(first + 3)}};
    for (const QStringList& faults : cases) {
        QFile::remove(log);
        Simulator sim(QStringList{"--tcp", "0", "--archive", path, "--log", log} + faults);
        const Read r = readArchive(tcpTo(sim.port), "24-01-01;00:00:00", "24-01-02;00:00:00");
        ASSERT_EQ(r.result.status, ArchiveRead::Status::Completed)
            << qPrintable(faults.join(' ') + "\n" + r.result.log);
        EXPECT_EQ(r.bytes, bytes) << qPrintable(faults.join(' '));
    }
}

TEST(ArchiveRead, HeadingLinesThatNeverEndFailTheRead) {
    TestFiles files;
    const QString path =
        files.write("a.txt", FixtureGenerator(TestFiles::spec(FileKind::Main, 10)).bytes());
    Simulator sim({"--tcp", "0", "--archive", path, "--endless", "heading"});
    const Read r = readArchive(tcpTo(sim.port), "24-01-01;00:00:00", "24-01-02;00:00:00");
    EXPECT_EQ(r.result.status, ArchiveRead::Status::Failed);
    EXPECT_EQ(r.result.log, "1. No end of heading after 100 lines.\n");
    EXPECT_EQ(r.bytes.count("\r\n"), 100);
}

TEST(ArchiveRead, ADeviceThatArchivesFasterThanItIsReadIsNeverCompleted) {
    // Five records archived for every packet of two over TCP: the ring overwrites records
    // before they are asked for. The read keeps what it got and says how many are missing.
    TestFiles files;
    const QString path =
        files.write("ring.txt", FixtureGenerator(TestFiles::spec(FileKind::Main, 20)).bytes());
    for (const QString& archiving : {QString("4"), QString("5")}) {
        Simulator device({"--tcp", "0", "--archive", path, "--archiving", archiving});
        const QString copy = files.path("copy.txt");
        QProcess cli;
        cli.start(QStringLiteral(K417RP_CLI),
                  {"--home", files.path(""), "--address", "3", "--tcp", "127.0.0.1:" + device.port,
                   "read-archive", "--from", "24-01-01;00:00:00", "--to", "30-01-01;00:00:00", "-o",
                   copy});
        const bool ended = cli.waitForFinished(30000);
        if (!ended) {
            cli.kill();
            cli.waitForFinished();
        }
        ASSERT_TRUE(ended);
        const QByteArray err = cli.readAllStandardError();
        EXPECT_EQ(cli.exitCode(), 3) << err.constData();
        EXPECT_TRUE(err.contains("records are missing")) << err.constData();
        // What was written stays, each record once: the gap is told, never filled twice.
        const QList<qint64> numbers = numbersOf(TestFiles::read(copy));
        ASSERT_GE(numbers.size(), 2);
        qint64 skipped = 0;
        for (int i = 1; i < numbers.size(); ++i) {
            ASSERT_GT(numbers[i], numbers[i - 1]);
            skipped += numbers[i] - numbers[i - 1] - 1;
        }
        EXPECT_TRUE(err.contains(QString("skipped %1 record number(s)").arg(skipped).toLatin1()))
            << err.constData();
    }
}

namespace {

// Two runs of 100 records a minute apart behind one heading: the second from `after` seconds
// past the first one's start, with numbers from firstSeq.
QByteArray twoRuns(qint64 after, qint64 firstSeq) {
    FixtureSpec a = TestFiles::spec(FileKind::Main, 100);
    FixtureSpec b = a;
    b.startSeconds = a.startSeconds + after;
    b.firstSequence = firstSeq;
    const Archive second(FixtureGenerator(b).bytes());
    return FixtureGenerator(a).bytes() + second.records.join();
}

}  // namespace

TEST(ArchiveRead, ClocksSetBackAndCountersStartedAgain) {
    TestFiles files;
    // The clock set back 90 minutes after record 100 (00:10 after 01:39), the numbers go on:
    // the read goes on through the records before the interval to the later ones.
    const QString back = files.write("back.txt", twoRuns(10 * 60, 101));
    {
        Simulator sim({"--tcp", "0", "--archive", back});
        const Read r = readArchive(tcpTo(sim.port), "24-01-01;00:30:00", "24-01-09;00:00:00");
        ASSERT_EQ(r.result.status, ArchiveRead::Status::Completed) << qPrintable(r.result.log);
        EXPECT_EQ(r.result.records, 70 + 80);
    }
    // A counter started again (numbers from 1 after 100, times go on) on a device that asks by
    // the records' own numbers: a lost packet after it cannot be asked for again by its
    // number (two records carry it), so the read fails rather than write the first run twice.
    const QString restarted = files.write("restart.txt", twoRuns(3 * 3600, 1));
    Simulator sim(
        {"--tcp", "0", "--archive", restarted, "--numbering", "records", "--fault", "number@60"});
    const Read r = readArchive(tcpTo(sim.port), "24-01-01;00:00:00", "24-01-09;00:00:00");
    EXPECT_EQ(r.result.status, ArchiveRead::Status::Failed) << r.result.records;
}

TEST(ArchiveRead, StaleLateCodedOrCutAnswersNeverEndTheReadShort) {
    TestFiles files;
    const QByteArray bytes = FixtureGenerator(TestFiles::spec(FileKind::Main, 100)).bytes();
    const QString path = files.write("a.txt", bytes);
    // Answers 1-3 information and search, 4-18 the heading, packets from 19.
    const QList<QStringList> cases{{"--fault", "code25@23"},
                                   {"--fault", "junk@24"},
                                   {"--fault", "late@22", "--late-ms", "2300"},
                                   {"--fault", "late@22", "--late-ms", "2600"},
                                   {"--fault", "late@30", "--late-ms", "1800"}};
    for (const QStringList& faults : cases) {
        Simulator sim(QStringList{"--tcp", "0", "--archive", path} + faults);
        const Read r = readArchive(tcpTo(sim.port), "24-01-01;00:00:00", "24-01-09;00:00:00");
        // Whole, or failed: never complete and short.
        if (r.result.status == ArchiveRead::Status::Completed) {
            EXPECT_EQ(r.bytes, bytes) << qPrintable(faults.join(' '));
        } else {
            EXPECT_EQ(r.result.status, ArchiveRead::Status::Failed) << qPrintable(faults.join(' '));
        }
        if (faults[1] == "code25@23" || faults[1] == "junk@24") {
            EXPECT_EQ(r.result.status, ArchiveRead::Status::Completed)
                << qPrintable(faults.join(' ') + "\n" + r.result.log);
        }
    }
}

TEST(ArchiveRead, RecordsOverwrittenBeforeTheIntervalsEndAreTold) {
    // Forty records archived for every packet of two: the rest of the hour is overwritten by
    // records past its end before it is asked for. The read stops at the first of those, and
    // says the numbers skipped may have held records of the interval.
    TestFiles files;
    const QString path =
        files.write("ring.txt", FixtureGenerator(TestFiles::spec(FileKind::Main, 200)).bytes());
    Simulator sim({"--tcp", "0", "--archive", path, "--archiving", "40"});
    const Read r = readArchive(tcpTo(sim.port), "24-01-01;01:00:00", "24-01-01;02:00:00");
    EXPECT_EQ(r.result.status, ArchiveRead::Status::Incomplete) << r.result.records;
    EXPECT_LT(r.result.records, 61);
    EXPECT_TRUE(r.result.endMessage.contains("records are missing"))
        << qPrintable(r.result.endMessage);
}

TEST(ArchiveRead, AnAnswerSentTwiceIsNeverTakenForTheNextRequest) {
    // The copy of an answer comes after the next request has left: information taken for a
    // search, a search for a heading line, a line or a packet for the next one.
    TestFiles files;
    const QByteArray bytes = FixtureGenerator(TestFiles::spec(FileKind::Main, 40)).bytes();
    const QString path = files.write("a.txt", bytes);
    // Answers: 1 information, 2-3 the search, 4-18 the heading, packets from 19.
    for (const int answer : {1, 2, 3, 4, 10, 19, 22}) {
        const QStringList faults{"--fault", QString("twice@%1").arg(answer)};
        Simulator sim(QStringList{"--tcp", "0", "--archive", path} + faults);
        const Read r = readArchive(tcpTo(sim.port), "24-01-01;00:00:00", "24-01-02;00:00:00");
        ASSERT_EQ(r.result.status, ArchiveRead::Status::Completed)
            << answer << qPrintable("\n" + r.result.log);
        EXPECT_EQ(r.bytes, bytes) << answer;
    }
    // The same from the command line, whose information request is its own. What an earlier
    // read of the file kept goes once the file is whole.
    Simulator sim({"--tcp", "0", "--archive", path, "--fault", "twice@1"});
    const QString copy = files.path("copy.txt");
    files.write("copy.txt.part", QByteArray("an earlier, stopped read\r\n"));
    QProcess cli;
    cli.start(
        QStringLiteral(K417RP_CLI),
        {"--home", files.path(""), "--address", "3", "--tcp", "127.0.0.1:" + sim.port,
         "read-archive", "--from", "24-01-01;00:00:00", "--to", "24-01-02;00:00:00", "-o", copy});
    ASSERT_TRUE(cli.waitForFinished(30000));
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().constData();
    EXPECT_EQ(TestFiles::read(copy), bytes);
    EXPECT_FALSE(QFile::exists(copy + ".part"));
}
