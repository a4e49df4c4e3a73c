// k417rp-cli poll: current values from the simulator onto stdout and into the exchange files.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QThread>

#include <csignal>

#include "JsonShape.h"
#include "PollCommand.h"
#include "Simulator.h"
#include "TestFiles.h"
#include "readings/CurrentReadings.h"
#include "readings/ReadingTables.h"

using k417::test::JsonShape;
using k417::test::Simulator;
using k417::test::TestFiles;

namespace {

// Builds the arguments each run shares: a home directory inside the test's files, device address
// 3, a TCP link to the simulator on the loopback address, and then the poll command. Callers
// append poll's own options after it, so they land after "poll".
QStringList link(const TestFiles& files, const Simulator& sim) {
    return {"--home", files.path(""), "--address", "3", "--tcp", "127.0.0.1:" + sim.port, "poll"};
}

}  // namespace

TEST(Poll, ReadsTicksIntoStdoutAndTheExchangeFiles) {
    TestFiles files;
    const QString log = files.path("requests.log");
    // Two things are checked after the run: "--change-at 1" sets the change flag in the first
    // answer, and the request log counts the caption listings. The CLI is expected to end by
    // itself within 30 s with exactly two stdout lines.
    Simulator sim({"--tcp", "0", "--change-at", "1", "--log", log});
    QProcess cli;
    cli.start(QStringLiteral(K417RP_CLI),
              link(files, sim) + QStringList{"--period", "-1", "--count", "2"});
    ASSERT_TRUE(cli.waitForFinished(30000));
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().constData();
    const QList<QByteArray> lines = cli.readAllStandardOutput().trimmed().split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].contains("\tA1 Flow=")) << lines[0].constData();
    EXPECT_TRUE(lines[0].contains("\tA1Tot1: Flow=")) << lines[0].constData();
    EXPECT_TRUE(lines[0].contains(" m3/h\t"));
    // The first answer carried the change flag: the captions were read again.
    EXPECT_EQ(TestFiles::read(log).count("03;D_H;00;"), 2);
    // After a normal end, both exchange files are left holding only "STOP", the same as after
    // Ctrl-C further down.
    EXPECT_EQ(TestFiles::read(files.path("dane.dat")), "STOP");
    EXPECT_EQ(TestFiles::read(files.path("sumatory.dat")), "STOP");

    // The same home directory and simulator are used again, now for one reading printed as JSON.
    cli.start(QStringLiteral(K417RP_CLI), link(files, sim) + QStringList{"--count", "1", "--json"});
    ASSERT_TRUE(cli.waitForFinished(30000));
    EXPECT_EQ(cli.exitCode(), 0);
    const QByteArray out = cli.readAllStandardOutput();
    // This schema for one value or totaliser entry is inserted twice into the object schema below.
    // "number|null" allows the null that a "--" marker produces in JsonValuesKeepTheirMarkers.
    const char* value = R"([{"group": "string", "caption": "string", "unit": "string",
        "value": "number|null", "flag": "string"}])";
    // The object shape is built by concatenation: header fields, then "values" and "totalisers"
    // both using the entry schema. An empty string from JsonShape::fault means the output matched.
    EXPECT_EQ(JsonShape::fault(out, (QByteArray(R"({"device": "string", "date": "string",
        "time": "string", "timestamp": "string|null", "clock": "string", "status": "string",
        "values": )") + value + R"(, "totalisers": )" +
                                     value + "}")
                                        .constData()),
              "");
    const QJsonObject o = QJsonDocument::fromJson(out).object();
    EXPECT_EQ(o["device"].toString(), "K417 v1.00 03");
    // Nine values and eight totalisers are the counts the simulator is expected to serve by
    // default; LateAnswersAndTrailingBytesBelongToNoLaterRequest relies on the same counts.
    EXPECT_EQ(o["values"].toArray().size(), 9);
    EXPECT_EQ(o["totalisers"].toArray().size(), 8);
    EXPECT_EQ(o["clock"].toString(), "W - winter Time");
    // Each value in the device's order: group, caption, unit, a number and its flag.
    const QJsonObject first = o["values"].toArray().first().toObject();
    EXPECT_EQ(first["group"].toString(), "A");
    EXPECT_EQ(first["caption"].toString(), "A1 Flow");
    EXPECT_EQ(first["unit"].toString(), "m3/h");
    EXPECT_TRUE(first["value"].isDouble());
    // The timestamp carries a four-digit year. For example, date "24-05-06" becomes
    // "2024-05-06T12:00:00" in JsonValuesKeepTheirMarkers.
    EXPECT_TRUE(o["timestamp"].toString().startsWith("20"))
        << o["timestamp"].toString().toStdString();
}

// With junk answers the reading cannot be completed. The process exits with 65 and prints nothing
// on stdout, so no partial JSON line appears; the reason is reported on stderr.
TEST(Poll, AnIncompleteReadingEndsNonZero) {
    TestFiles files;
    Simulator sim({"--tcp", "0", "--fault", "junk"});
    QProcess cli;
    cli.start(QStringLiteral(K417RP_CLI), link(files, sim) + QStringList{"--count", "1", "--json"});
    ASSERT_TRUE(cli.waitForFinished(30000));
    EXPECT_EQ(cli.exitCode(), 65);
    EXPECT_TRUE(cli.readAllStandardOutput().isEmpty());
    EXPECT_TRUE(QString::fromUtf8(cli.readAllStandardError())
                    .contains(k417::CurrentReadings::incompleteStatus()));
}

// This test runs without a process or simulator: it fills ReadingTables directly and checks the
// JSON that PollCommand::jsonLine builds.
TEST(Poll, JsonValuesKeepTheirMarkers) {
    k417::ReadingTables t;
    t.addValueCaptions({"A1 Flow;01;m3/h;0;QA01;QA01", "A1 Flow;02;m3/h;0;QA02;QA02",
                        "B1 Level;03;%;0;LB01;LB01", "C1 Temp;04;C;0;TC01;TC01"});
    // The first six fields are the header (device, "0", date, time, clock, "D"), also passed on
    // their own as fill's second argument. The four fields after them map in caption order: "12a5"
    // gives 12.5 with flag "a", "1,25" gives 1.25 with no flag, "--" gives null with flag "--",
    // and "**" keeps flag "**".
    const QList<QByteArray> values{"K417", "0",    "24-05-06", "12:00:00", "W",
                                   "D",    "12a5", "1,25",     "--",       "**"};
    k417::ReadingTables::Values v;
    ASSERT_TRUE(t.fill(values, {"K417", "0", "24-05-06", "12:00:00", "W", "D"}, v));
    const QJsonArray a = k417::PollCommand::jsonLine(t, v)["values"].toArray();
    ASSERT_EQ(a.size(), 4);  // duplicate captions stay two values
    EXPECT_EQ(a[0].toObject()["value"].toDouble(), 12.5);
    EXPECT_EQ(a[0].toObject()["flag"].toString(), "a");
    EXPECT_EQ(a[1].toObject()["value"].toDouble(), 1.25);
    EXPECT_EQ(a[1].toObject()["flag"].toString(), "");
    EXPECT_TRUE(a[2].toObject()["value"].isNull());
    EXPECT_EQ(a[2].toObject()["flag"].toString(), "--");
    EXPECT_EQ(a[3].toObject()["flag"].toString(), "**");
    // The header's date "24-05-06" and time "12:00:00" combine to "2024-05-06T12:00:00": year,
    // month and day, with "20" put before the year.
    EXPECT_EQ(k417::PollCommand::jsonLine(t, v)["timestamp"].toString(), "2024-05-06T12:00:00");
}

TEST(Poll, CtrlCStopsWithStopInTheFiles) {
    TestFiles files;
    Simulator sim({"--tcp", "0"});
    QProcess cli;
    cli.start(QStringLiteral(K417RP_CLI), link(files, sim) + QStringList{"--period", "60"});
    // The first output on stdout means one reading has finished, so dane.dat already holds
    // captions and values before the signal is sent.
    ASSERT_TRUE(cli.waitForReadyRead(20000));
    // Reading runs: the files hold the captions and a snapshot.
    EXPECT_TRUE(TestFiles::read(files.path("dane.dat")).startsWith("A1 Flow;"));
    ::kill(static_cast<pid_t>(cli.processId()), SIGINT);
    ASSERT_TRUE(cli.waitForFinished(10000));  // not after the 60-second period
    // A normal exit with code 0 shows that SIGINT is caught and handled as a stop. The process is
    // not killed by it.
    EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(cli.exitCode(), 0);
    EXPECT_EQ(TestFiles::read(files.path("dane.dat")), "STOP");
    EXPECT_EQ(TestFiles::read(files.path("sumatory.dat")), "STOP");
}

TEST(Poll, CtrlCStopsADeviceThatIsBusyForEver) {
    TestFiles files;
    // Every value request is answered with code 90, so the CLI stays inside one value exchange.
    Simulator sim({"--tcp", "0", "--code", "D:90"});  // every value request: busy
    QProcess cli;
    cli.start(QStringLiteral(K417RP_CLI), link(files, sim) + QStringList{"--period", "1"});
    ASSERT_TRUE(cli.waitForStarted());
    // The captions are in; the value request waits a second per busy answer.
    for (int i = 0; i < 100 && !TestFiles::read(files.path("dane.dat")).startsWith("A1 Flow;");
         ++i) {
        // This loop waits at most 100 × 50 ms = 5 s for the caption listing to reach dane.dat.
        QThread::msleep(50);
    }
    ASSERT_TRUE(TestFiles::read(files.path("dane.dat")).startsWith("A1 Flow;"));
    // The extra 1.5 s ensures the CLI is inside a busy wait when the signal arrives, and not
    // between periods.
    QThread::msleep(1500);
    QElapsedTimer stopping;
    stopping.start();
    ::kill(static_cast<pid_t>(cli.processId()), SIGINT);
    ASSERT_TRUE(cli.waitForFinished(10000));
    EXPECT_LT(stopping.elapsed(), 3000);  // within the exchange under way
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().constData();
    EXPECT_EQ(TestFiles::read(files.path("dane.dat")), "STOP");
    EXPECT_EQ(TestFiles::read(files.path("sumatory.dat")), "STOP");
}

TEST(Poll, LateAnswersAndTrailingBytesBelongToNoLaterRequest) {
    // In the caption listing: a second frame after the first caption, an answer after the time
    // limit; then in a value request.
    for (const QStringList& faults :
         {QStringList{"--fault", "double@1"}, QStringList{"--fault", "late@3"},
          QStringList{"--fault", "double@18", "--fault", "late@20"}}) {
        // Each fault case gets fresh files and a fresh simulator, so answer numbers count from the
        // first request again.
        TestFiles files;
        Simulator sim(QStringList{"--tcp", "0"} + faults);
        QProcess cli;
        cli.start(QStringLiteral(K417RP_CLI),
                  link(files, sim) + QStringList{"--period", "-1", "--count", "2", "--json"});
        // The 60 s limit allows for the extra waiting that late answers cause.
        ASSERT_TRUE(cli.waitForFinished(60000));
        EXPECT_EQ(cli.exitCode(), 0)
            << qPrintable(faults.join(' ')) << cli.readAllStandardError().constData();
        const QList<QByteArray> lines = cli.readAllStandardOutput().trimmed().split('\n');
        ASSERT_EQ(lines.size(), 2) << qPrintable(faults.join(' '));
        for (const QByteArray& line : lines) {
            const QJsonObject o = QJsonDocument::fromJson(line).object();
            // Each line still holds 9 values and 8 totalisers. A doubled or late frame therefore
            // did not shift captions or values onto a later request.
            EXPECT_EQ(o["values"].toArray().size(), 9) << qPrintable(faults.join(' '));
            EXPECT_EQ(o["totalisers"].toArray().size(), 8) << qPrintable(faults.join(' '));
        }
    }
}

TEST(Poll, AConnectionTheConverterClosesEndsTheReading) {
    // The answer to the second D comes, then the converter closes the connection: reading
    // ends with the broken link, it does not connect again unseen.
    TestFiles files;
    const QString log = files.path("requests.log");
    Simulator sim({"--tcp", "0", "--log", log, "--fault", "hangup@21"});
    QProcess cli;
    cli.start(QStringLiteral(K417RP_CLI),
              link(files, sim) + QStringList{"--period", "-1", "--count", "10"});
    ASSERT_TRUE(cli.waitForFinished(30000));
    // The broken connection ends polling with 69 instead of a reconnect, so fewer than ten
    // readings are printed. The exchange files are still set to "STOP".
    EXPECT_EQ(cli.exitCode(), 69);
    EXPECT_TRUE(cli.readAllStandardError().contains("Connection with IP address has broken."));
    EXPECT_LT(cli.readAllStandardOutput().trimmed().split('\n').size(), 10);
    EXPECT_EQ(TestFiles::read(files.path("dane.dat")), "STOP");
}

TEST(Poll, CaptionsChangedAtEveryReadingAreReadAgainAfterAPeriod) {
    TestFiles files;
    const QString log = files.path("requests.log");
    Simulator sim({"--tcp", "0", "--log", log, "--change-at", "every"});
    QProcess cli;
    // With captions changing at every reading and a 2 s period, the 3 s window allows only a
    // bounded number of listings. Between 3 and 5 shows the rereading waits for the period instead
    // of looping without pause.
    cli.start(QStringLiteral(K417RP_CLI), link(files, sim) + QStringList{"--period", "2"});
    ASSERT_TRUE(cli.waitForStarted());
    QThread::msleep(3000);
    ::kill(static_cast<pid_t>(cli.processId()), SIGINT);
    ASSERT_TRUE(cli.waitForFinished(10000));
    // Three times at once, then once a period: not without pause.
    const int listings = int(TestFiles::read(log).count("03;D_H;00;"));
    EXPECT_GE(listings, 3);
    EXPECT_LE(listings, 5);
    EXPECT_TRUE(
        cli.readAllStandardError().contains(k417::CurrentReadings::changingStatus(2).toUtf8()));
}

TEST(Poll, ErrorsAndFailures) {
    TestFiles files;
    QProcess cli;
    const QStringList base{"--home", files.path(""), "--address", "3",
                           "--tcp",  "127.0.0.1:1",  "poll"};
    // A period of 0, or one that is not a number, is rejected before any connection is made, with
    // exit code 64.
    cli.start(QStringLiteral(K417RP_CLI), base + QStringList{"--period", "0"});
    ASSERT_TRUE(cli.waitForFinished(10000));
    EXPECT_EQ(cli.exitCode(), 64);
    EXPECT_TRUE(cli.readAllStandardError().contains("Invalid value of period"));
    cli.start(QStringLiteral(K417RP_CLI), base + QStringList{"--period", "x"});
    ASSERT_TRUE(cli.waitForFinished(10000));
    EXPECT_EQ(cli.exitCode(), 64);
    // No device there: the link's message.
    cli.start(QStringLiteral(K417RP_CLI), base + QStringList{"--count", "1"});
    ASSERT_TRUE(cli.waitForFinished(20000));
    EXPECT_EQ(cli.exitCode(), 69);
    // A device that stops answering: three attempts, then the numbered errors.
    Simulator silent({"--tcp", "0", "--fault", "silence"});
    // Here "--timeout 0" is a link option placed before "poll", not one of poll's own options.
    cli.start(QStringLiteral(K417RP_CLI),
              QStringList{"--home", files.path(""), "--address", "3", "--tcp",
                          "127.0.0.1:" + silent.port, "--timeout", "0", "poll", "--count", "1"});
    ASSERT_TRUE(cli.waitForFinished(30000));
    EXPECT_EQ(cli.exitCode(), 69);
    // The numbered error list reaches "3. ", one entry per attempt.
    EXPECT_TRUE(cli.readAllStandardError().contains("3. ")) << "three attempts";
}
