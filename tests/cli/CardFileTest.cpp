// Card files read from the simulator over TCP and a pseudo-terminal: the core read the panel
// and the command line share, and the command line itself.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QProcess>

#include "Simulator.h"
#include "TestFiles.h"
#include "link/CardFileRead.h"
#include "link/LinkSettings.h"
#include "shell/Progress.h"

using namespace k417;
using k417::test::Simulator;
using k417::test::TestFiles;

namespace {

// Records the statuses and values the read reports; stops when told to.
struct Recorder : Progress {
    QStringList statuses;
    QList<qint64> values;
    qint64 stopAfter = -1;
    void setStatus(const QString& text, Tone) override { statuses << text; }
    void setValue(qint64 v) override { values << v; }
    bool stopRequested() const override { return stopAfter >= 0 && values.size() > stopAfter; }
};

// 6000 bytes with CR LF lines, a CR at every chunk edge included.
QByteArray cardBytes() {
    QByteArray b;
    for (int i = 0; b.size() < 6000; ++i) {
        b += "line " + QByteArray::number(i) + ";with;fields\r\n";
    }
    b.truncate(6000);
    return b;
}

LinkSettings serialTo(const QString& pty) {
    LinkSettings s;
    s.portName = pty;
    return s;
}

LinkSettings tcpTo(const QString& port) {
    LinkSettings s;
    s.mode = "TCP/IP";
    s.ipPort = port;
    return s;
}

}  // namespace

TEST(CardFileRead, ASixThousandByteFileOverComInThreeChunks) {
    TestFiles files;
    const QByteArray card = cardBytes();
    Simulator sim({"--pty", "--events", files.write("ev.txt", card)});
    ASSERT_FALSE(sim.pty.isEmpty());
    RSN485 link("K417", "ADMIN 03", serialTo(sim.pty));
    Recorder progress;
    const CardFileRead::SizesResult sizes = CardFileRead::readSizes(link, progress);
    ASSERT_EQ(sizes.status, CardFileRead::SizesStatus::Read) << qPrintable(link.errorText());
    EXPECT_EQ(sizes.sizes.events, 6000);
    EXPECT_EQ(sizes.sizes.auth, 0);
    EXPECT_EQ(progress.statuses.last(), "Reading information about files complited.");
    QByteArray written;
    QBuffer out(&written);
    out.open(QIODevice::WriteOnly);
    const CardFileRead::Result r =
        CardFileRead::read(link, CardFileRead::Kind::Events, 6000, out, progress);
    ASSERT_EQ(r.status, CardFileRead::Status::Completed) << qPrintable(r.log);
    EXPECT_EQ(written, card);  // 0x80 back to CR: CR LF as on the card
    EXPECT_EQ(r.written, 6000);
    EXPECT_EQ(progress.values, (QList<qint64>{0, 2583, 5166, 6000, 6000}));
    EXPECT_TRUE(progress.statuses.contains("Reading EVENT LOG FILEWait ..."));
    EXPECT_EQ(progress.statuses.last(), "Reading file has been completed.");
}

TEST(CardFileRead, OverTcpStopsAndShortChunks) {
    TestFiles files;
    const QByteArray card = cardBytes();
    const QString path = files.write("h.txt", card);
    {
        Simulator sim({"--tcp", "0", "--hourly", path, "--fault", "short"});
        RSN485 link("K417", "ADMIN 03", tcpTo(sim.port));
        Recorder progress;
        QByteArray written;
        QBuffer out(&written);
        out.open(QIODevice::WriteOnly);
        // Chunks of half the asked length: the next offset is what was written.
        const CardFileRead::Result r =
            CardFileRead::read(link, CardFileRead::Kind::Hourly, 6000, out, progress);
        ASSERT_EQ(r.status, CardFileRead::Status::Completed)
            << qPrintable(r.log) << " written " << r.written;
        EXPECT_EQ(written, card);
    }
    Simulator sim({"--tcp", "0", "--hourly", path});
    RSN485 link("K417", "ADMIN 03", tcpTo(sim.port));
    Recorder progress;
    progress.stopAfter = 3;  // after three chunks of 233 bytes
    QByteArray written;
    QBuffer out(&written);
    out.open(QIODevice::WriteOnly);
    const CardFileRead::Result r =
        CardFileRead::read(link, CardFileRead::Kind::Hourly, 6000, out, progress);
    EXPECT_EQ(r.status, CardFileRead::Status::Stopped);
    EXPECT_EQ(written, card.left(3 * 233));  // what was read stays
    EXPECT_EQ(progress.statuses.last(), "Reading file has been interrupted.");
}

TEST(CardFileRead, ThreeWrongCheckBytesEndTheRead) {
    TestFiles files;
    Simulator sim({"--tcp", "0", "--auth", files.write("a.txt", cardBytes()), "--fault", "crc"});
    RSN485 link("K417", "ADMIN 03", tcpTo(sim.port));
    Recorder progress;
    QByteArray written;
    QBuffer out(&written);
    out.open(QIODevice::WriteOnly);
    const CardFileRead::Result r =
        CardFileRead::read(link, CardFileRead::Kind::Auth, 6000, out, progress);
    EXPECT_EQ(r.status, CardFileRead::Status::Failed);
    EXPECT_EQ(r.log,
              "1. Invalid CRC at received data.\n2. Invalid CRC at received data.\n"
              "3. Invalid CRC at received data.\n");
    EXPECT_EQ(progress.statuses.last(), "Communication terminated - transmitted data errors.");
}

TEST(CardFileRead, SizesAnsweredWithAStateCode) {
    Simulator sim({"--tcp", "0", "--fault", "busy19"});
    RSN485 link("K417", "ADMIN 03", tcpTo(sim.port));
    Recorder progress;
    const CardFileRead::SizesResult r = CardFileRead::readSizes(link, progress);
    EXPECT_EQ(r.status, CardFileRead::SizesStatus::StateCode);
    EXPECT_EQ(r.code, "19");
    EXPECT_EQ(progress.statuses.last(), "State or error code: 19 at response from device.");
}

TEST(CardFileRead, TheCommandLine) {
    TestFiles files;
    const QString events =
        files.write("ev.txt", FixtureGenerator(TestFiles::spec(FileKind::Events, 90)).bytes());
    Simulator sim({"--tcp", "0", "--events", events});
    QProcess cli;
    const QStringList link{"--home", files.path(""), "--address",
                           "3",      "--tcp",        "127.0.0.1:" + sim.port};
    cli.start(QStringLiteral(K417RP_CLI), link + QStringList{"file-sizes"});
    ASSERT_TRUE(cli.waitForFinished(30000));
    EXPECT_EQ(cli.exitCode(), 0);
    EXPECT_EQ(
        cli.readAllStandardOutput(),
        "events " + QByteArray::number(TestFiles::read(events).size()) + "\nauth 0\nhourly 0\n");
    const QString copy = files.path("copy.txt");
    cli.start(QStringLiteral(K417RP_CLI), link + QStringList{"read-file", "events", "-o", copy});
    ASSERT_TRUE(cli.waitForFinished(30000));
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().constData();
    EXPECT_EQ(TestFiles::read(copy), TestFiles::read(events));
    // The copy opens and checks clean as an event log.
    cli.start(QStringLiteral(K417RP_CLI), {"check", copy});
    ASSERT_TRUE(cli.waitForFinished(30000));
    EXPECT_EQ(cli.exitCode(), 0);
    EXPECT_TRUE(cli.readAllStandardOutput().contains("invalidCount: 0"));
    cli.start(QStringLiteral(K417RP_CLI), link + QStringList{"read-file", "auth", "-o", copy});
    ASSERT_TRUE(cli.waitForFinished(30000));
    EXPECT_EQ(cli.exitCode(), 1);  // no such file on the card
    cli.start(QStringLiteral(K417RP_CLI), link + QStringList{"read-file", "nothing", "-o", copy});
    ASSERT_TRUE(cli.waitForFinished(30000));
    EXPECT_EQ(cli.exitCode(), 64);
}

TEST(CardFileRead, CodeTwentyFourEndsTheFileAndAStateReplyIsNeverData) {
    TestFiles files;
    const QByteArray card = cardBytes();
    const QString path = files.write("ev.txt", card);
    struct Case {
        QStringList sim;
        qint64 size;     // announced
        bool completed;  // else a failed read whose log ends with text
        QString text;
    };
    const QList<Case> cases{
        // A reply of a state reply's shape whose code is in no table, and an answer after the
        // time limit: asked again, never written as bytes.
        {{"--fault", "unknown@2"}, 6000, true, {}},
        {{"--fault", "late@3"}, 6000, true, {}},
        // A chunk carries no offset: a copy of one, or one that comes after its request was
        // given up, is found by its timing and never written for the next part.
        {{"--fault", "twice@1"}, 6000, true, {}},
        {{"--fault", "twice@2"}, 6000, true, {}},
        {{"--fault", "twice@3"}, 6000, true, {}},
        {{"--fault", "late@2", "--late-ms", "2600"}, 6000, true, {}},
        {{"--fault", "late@1", "--late-ms", "1800", "--fault", "late@2", "--late-ms", "1800"},
         6000,
         true,
         {}},
        // The file grew or was cut since its size was told: read to where the device ends it.
        {{}, 5990, true, {}},
        {{}, 6010, true, {}},
        // No card file is that long: refused before a chunk is asked for.
        {{"--endless", "file"},
         1000000000000000LL,
         false,
         "1. The device announced a file of 1000000000000000 bytes, more than a card file can "
         "hold.\n"}};
    for (const Case& c : cases) {
        Simulator sim(QStringList{"--tcp", "0", "--events", path} + c.sim);
        RSN485 link("K417", "ADMIN 03", tcpTo(sim.port));
        Recorder progress;
        QByteArray written;
        QBuffer out(&written);
        out.open(QIODevice::WriteOnly);
        const CardFileRead::Result r =
            CardFileRead::read(link, CardFileRead::Kind::Events, c.size, out, progress);
        const QString name = c.sim.join(' ') + " " + QString::number(c.size);
        if (c.completed) {
            ASSERT_EQ(r.status, CardFileRead::Status::Completed) << qPrintable(name + r.log);
            EXPECT_EQ(written, card) << qPrintable(name);
        } else {
            EXPECT_EQ(r.status, CardFileRead::Status::Failed) << qPrintable(name);
            EXPECT_TRUE(r.log.endsWith(c.text)) << qPrintable(name + "\n" + r.log);
            EXPECT_LE(written.size(), qMin<qint64>(c.size, card.size())) << qPrintable(name);
        }
    }
}

TEST(CardFileRead, ASizesAnswerSentTwiceIsNeverTakenForAPart) {
    // The sizes answer sent twice, the copy 150 ms late: the command line's copy of the file
    // is whole. (Were the copy taken for the first part, the file's length asked again at the
    // end would fail the read, saying so.)
    TestFiles files;
    const QString events =
        files.write("ev.txt", FixtureGenerator(TestFiles::spec(FileKind::Events, 90)).bytes());
    Simulator sim({"--tcp", "0", "--events", events, "--fault", "twice@1"});
    const QString copy = files.path("copy.txt");
    QProcess cli;
    cli.start(QStringLiteral(K417RP_CLI),
              {"--home", files.path(""), "--address", "3", "--tcp", "127.0.0.1:" + sim.port,
               "read-file", "events", "-o", copy});
    ASSERT_TRUE(cli.waitForFinished(60000));
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().constData();
    EXPECT_EQ(TestFiles::read(copy), TestFiles::read(events));
}
