// The archive and card status from the simulator: the thirteen fields and the questions after
// an answer of another shape.
#include <gtest/gtest.h>

#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>

#include "JsonShape.h"
#include "Simulator.h"
#include "StatusCommand.h"
#include "TestFiles.h"
#include "link/ArchiveStatus.h"
#include "link/LinkSettings.h"
#include "shell/Progress.h"

using namespace k417;
using k417::test::JsonShape;
using k417::test::Simulator;
using k417::test::TestFiles;

namespace {

// Keeps every status text in order and ignores the tone; the tests read only the last entry.
struct Recorder : Progress {
    QStringList statuses;
    void setStatus(const QString& text, Tone) override { statuses << text; }
};

// Writes a 20-record main archive, starts a simulator serving it with the extra arguments, and
// reads the status over TCP. The link settings are built directly, so no config file is involved.
// ask is called for each unexpected answer; by default it is empty.
ArchiveStatus::Result status(const QStringList& simArgs, Recorder& progress,
                             const ArchiveStatus::Ask& ask = {}) {
    TestFiles files;
    const QString archive = files.write("a.txt", TestFiles::spec(FileKind::Main, 20));
    Simulator sim(QStringList{"--tcp", "0", "--archive", archive} + simArgs);
    LinkSettings s;
    s.mode = "TCP/IP";
    s.ipPort = sim.port;
    RSN485 link("K417", "ADMIN 03", s);
    return ArchiveStatus::read(link, progress, ask);
}

}  // namespace

// Indices used here: 0 the archive state, 2 and 5 counters that show 20 and 61, 7 the eldest time,
// 9 the fill prediction, 10 the card state and 11 the card name. For example, --card full turns
// the prediction into the device's text "card is full", and state 33 leaves the state text empty.
TEST(ArchiveStatus, TheThirteenFields) {
    struct Case {
        QStringList sim;
        QString state, prediction, card, name;
    } cases[] = {
        {{}, "SAVING", "26-06-30 12:00:00", "Card is not empty", "K417CARD"},
        {{"--card", "full", "--state", "16"},
         "STOP",
         "card is full",
         "Card is not empty",
         "K417CARD"},
        {{"--card", "none", "--state", "33"}, "", "26-06-30 12:00:00", "No card", ""},
        {{"--card", "empty", "--state", "17"},
         "STOP",
         "26-06-30 12:00:00",
         "Card is empty",
         "K417CARD"},
        // The device's texts are Windows-1250.
        {{"--card-name", "Łódź Śląsk"},
         "SAVING",
         "26-06-30 12:00:00",
         "Card is not empty",
         "Łódź Śląsk"},
    };
    for (const Case& c : cases) {
        Recorder progress;
        const ArchiveStatus::Result r = status(c.sim, progress);
        // The failing simulator arguments are printed so the case can be told apart.
        ASSERT_FALSE(r.linkFailed) << qPrintable(c.sim.join(' '));
        EXPECT_EQ(r.values[0], c.state) << qPrintable(c.sim.join(' '));
        EXPECT_EQ(r.values[2], "20");  // the counters show whatever the state
        EXPECT_EQ(r.values[5], "61");
        EXPECT_EQ(r.values[7], "24-01-01 00:00:00");
        EXPECT_EQ(r.values[9], c.prediction);
        EXPECT_EQ(r.values[10], c.card);
        EXPECT_EQ(r.values[11], c.name);
        EXPECT_TRUE(r.unexpected.isEmpty());
        // A reading that ends normally leaves doneStatus() as the last status.
        EXPECT_EQ(progress.statuses.last(), ArchiveStatus::doneStatus());
    }
}

TEST(ArchiveStatus, AnswerNoAfterAStateCodeEndsTheReading) {
    // Answers 1 and 2 busy: the user stops after the first question.
    Recorder progress;
    int asked = 0;
    // ask sees a state-code question with the fixed caption and a message ending in the continue
    // prompt. Returning false stops the reading, so every value stays empty and the status reports
    // code 19.
    const ArchiveStatus::Result stopped =
        status({"--fault", "busy19:2"}, progress, [&](const ArchiveStatus::Unexpected& u) {
            ++asked;
            EXPECT_TRUE(u.stateCode);
            EXPECT_EQ(u.caption(), "State or Error code !!!");
            EXPECT_TRUE(u.message().endsWith("\n\nContinue function?"));
            return false;
        });
    EXPECT_EQ(asked, 1);
    for (const QString& v : stopped.values) {
        EXPECT_TRUE(v.isEmpty());
    }
    EXPECT_EQ(progress.statuses.last(), "State or error code: 19 at response from device.");
    // "Yes" goes on: the later fields are read.
    Recorder again;
    // Only the first answer is busy here. After "yes", field 0 stays empty but the card state at
    // index 10 is read.
    const ArchiveStatus::Result went = status(
        {"--fault", "busy19:1"}, again, [](const ArchiveStatus::Unexpected&) { return true; });
    EXPECT_TRUE(went.values[0].isEmpty());
    EXPECT_EQ(went.values[10], "Card is not empty");
}

// The simulator writes the H_STATUS state code as 011. The table entry still starts with "11\n"
// and the status shows 11, so the leading zero does not lose the entry.
TEST(ArchiveStatus, ACodeWrittenWithThreeDigitsKeepsItsTableEntry) {
    Recorder progress;
    QString entry;
    status({"--code", "H_STATUS:011"}, progress, [&entry](const ArchiveStatus::Unexpected& u) {
        EXPECT_TRUE(u.stateCode);
        entry = u.entry;
        return false;
    });
    EXPECT_TRUE(entry.startsWith("11\n")) << qPrintable(entry);
    EXPECT_EQ(progress.statuses.last(), "State or error code: 11 at response from device.");
}

// A ";;" piece counts as empty. Two present pieces are joined with a space, one present piece is
// returned alone, and two empty pieces give an empty array.
TEST(ArchiveStatus, AFieldOfTwoPiecesIsEmptyWhereTheyAre) {
    EXPECT_EQ(ArchiveStatus::joined(";;", ";;"), QByteArray());
    EXPECT_EQ(ArchiveStatus::joined("24-01-01", ";;"), QByteArray("24-01-01"));
    EXPECT_EQ(ArchiveStatus::joined(";;", "12:00:00"), QByteArray("12:00:00"));
    EXPECT_EQ(ArchiveStatus::joined("24-01-01", "12:00:00"), QByteArray("24-01-01 12:00:00"));
}

// With --no-dates the three times come out as JSON null, not as empty strings, while the state is
// still read.
TEST(ArchiveStatus, DatesADeviceDoesNotTellStayEmpty) {
    TestFiles files;
    Simulator sim({"--tcp", "0", "--no-dates"});
    QProcess cli;
    cli.start(QStringLiteral(K417RP_CLI), {"--home", files.path(""), "--address", "3", "--tcp",
                                           "127.0.0.1:" + sim.port, "status", "--json"});
    ASSERT_TRUE(cli.waitForFinished(30000));
    EXPECT_EQ(cli.exitCode(), 0);
    const QJsonObject o = QJsonDocument::fromJson(cli.readAllStandardOutput()).object();
    for (const char* key : {"resetTime", "eldestTime", "youngestTime"}) {
        EXPECT_TRUE(o[key].isNull()) << key;
    }
    EXPECT_EQ(o["archiveState"].toString(), "SAVING");
}

TEST(ArchiveStatus, ALinkThatFailsNamesWhereAndWhyAndPrintsNothing) {
    TestFiles files;
    // A port nothing listens on (taken and released at once), then a serial port that
    // does not exist.
    QTcpServer server;
    // Listening on port 0 and closing again leaves a port number that nothing listens on.
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    const QString port = QString::number(server.serverPort());
    server.close();
    // Each case must exit 69, print nothing on stdout, and name the endpoint on stderr; for TCP
    // that is the address and port followed by "Connection refused".
    const struct {
        QStringList link;
        QString where;
    } cases[] = {{{"--tcp", "127.0.0.1:" + port}, "127.0.0.1:" + port + ": Connection refused"},
                 {{"--serial", files.path("no-such-port")}, files.path("no-such-port") + ": "}};
    for (const auto& c : cases) {
        QProcess cli;
        cli.start(QStringLiteral(K417RP_CLI),
                  QStringList{"--home", files.path(""), "--address", "3"} + c.link +
                      QStringList{"status"});
        ASSERT_TRUE(cli.waitForFinished(30000));
        EXPECT_EQ(cli.exitCode(), 69);
        EXPECT_TRUE(cli.readAllStandardOutput().isEmpty());
        const QString err = QString::fromUtf8(cli.readAllStandardError());
        EXPECT_TRUE(err.contains(c.where)) << qPrintable(err);
    }
}

// jsonValue chooses by field: E12 turns digits into a number, an empty text into null and anything
// else into a string. E23 turns yy-mm-dd dates into ISO 8601 with the century added, and a date
// with no time gets midnight. E31 and E42 stay text.
TEST(ArchiveStatus, JsonValuesByTheirKind) {
    const struct {
        const char *field, *text;
        QJsonValue expected;
    } cases[] = {{"E12", "500000", QJsonValue(500000.0)},
                 {"E12", "", QJsonValue(QJsonValue::Null)},
                 {"E12", "12a", QJsonValue("12a")},
                 {"E23", "24-01-02 09:19:00", QJsonValue("2024-01-02T09:19:00")},
                 {"E23", "24-01-02", QJsonValue("2024-01-02T00:00:00")},
                 {"E31", "card is full", QJsonValue("card is full")},
                 {"E42", "K417CARD", QJsonValue("K417CARD")}};
    for (const auto& c : cases) {
        EXPECT_EQ(StatusCommand::jsonValue(c.field, c.text), c.expected) << c.field << c.text;
    }
    EXPECT_EQ(StatusCommand::jsonKey("E15"), "lastSavedRecord");
}

// Splits on ';' but keeps ";;" as a piece of its own, and the bytes after the last separator stay
// together as the final piece.
TEST(ArchiveStatus, ItemsKeepEmptyPieces) {
    EXPECT_EQ(ArchiveStatus::items("K417;;x;\xA5\r"),
              (QList<QByteArray>{"K417", ";;", "x", "\xA5\r"}));
}

TEST(ArchiveStatus, TheCommandLine) {
    TestFiles files;
    Simulator sim({"--tcp", "0", "--card", "full"});
    QProcess cli;
    cli.start(QStringLiteral(K417RP_CLI), {"--home", files.path(""), "--address", "3", "--tcp",
                                           "127.0.0.1:" + sim.port, "status", "--json"});
    ASSERT_TRUE(cli.waitForFinished(30000));
    EXPECT_EQ(cli.exitCode(), 0);
    const QByteArray out = cli.readAllStandardOutput();
    // JsonShape::fault returns an empty string when every key is present with one of the types
    // listed after it, separated by '|'.
    EXPECT_EQ(JsonShape::fault(out, R"({"archiveState": "string|null",
        "availableRecords": "integer|string|null", "savedRecords": "integer|string|null",
        "savedSinceReset": "integer|string|null", "lastSavedRecord": "integer|string|null",
        "recordSize": "integer|string|null", "resetTime": "string|null",
        "eldestTime": "string|null", "youngestTime": "string|null", "fillTime": "string|null",
        "cardState": "string|null", "cardName": "string|null",
        "cardCapacity": "integer|string|null"})"),
              "");
    const QJsonObject o = QJsonDocument::fromJson(out).object();
    EXPECT_EQ(o["fillTime"].toString(), "card is full");  // the device's words stay a text
    EXPECT_EQ(o["archiveState"].toString(), "SAVING");
    // Fixed names, numbers as numbers, times in ISO 8601.
    EXPECT_TRUE(o["availableRecords"].isDouble());
    EXPECT_EQ(o["availableRecords"].toDouble(), 500000);
    EXPECT_TRUE(o["recordSize"].isDouble());
    EXPECT_EQ(o["resetTime"].toString(), "2024-01-01T00:00:00");
}

TEST(ArchiveStatus, LateAnswersAndTrailingBytesBelongToNoLaterRequest) {
    // A second frame after an answer: each later request gets its own answer.
    for (const QStringList& faults :
         {QStringList{"--fault", "double@1"}, QStringList{"--fault", "double@2"}}) {
        TestFiles files;
        // double@1 and double@2 put the extra frame at different points of the reading. Both must
        // still end with exit 0 and state SAVING.
        Simulator sim(QStringList{"--tcp", "0"} + faults);
        QProcess cli;
        cli.start(QStringLiteral(K417RP_CLI), {"--home", files.path(""), "--address", "3", "--tcp",
                                               "127.0.0.1:" + sim.port, "status", "--json"});
        ASSERT_TRUE(cli.waitForFinished(30000));
        EXPECT_EQ(cli.exitCode(), 0)
            << qPrintable(faults.join(' ')) << cli.readAllStandardError().constData();
        const QJsonObject o = QJsonDocument::fromJson(cli.readAllStandardOutput()).object();
        EXPECT_EQ(o["archiveState"].toString(), "SAVING") << qPrintable(faults.join(' '));
    }
}
