/*
 * Starts the device simulator on a TCP port or a pseudo-terminal and talks to it through an RSN485
 * link built from the ADMIN 03 section of K417-RP.cfg, or through the CLI. section() rewrites that
 * section in the test folder, and ConfiguredLink reads it only when it is built, so each case
 * rewrites the section first and builds its link afterwards. The tests cover the outcome of each
 * injected fault, a separate request buffer for each TCP client, and the CLI's exit codes for
 * answers, refusals, unknown state codes and unreachable ports.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QThread>

#include "Simulator.h"
#include "TestFiles.h"
#include "Timing.h"
#include "link/Frame.h"
#include "link/RSN485.h"
#include "shell/IniFile.h"
#include "shell/ProgramFolder.h"

using namespace k417;
using k417::test::Simulator;
using k417::test::TestFiles;

namespace {

// Points ProgramFolder at the test folder and erases ADMIN 03 first, so no key from an earlier
// case survives. Only the given keys are written back. A failed save ends this helper only, not
// the calling test.
void section(const TestFiles& files, const QList<QPair<QString, QString>>& keys) {
    ProgramFolder::set(files.path(""));
    IniFile ini(ProgramFolder::file("K417-RP.cfg"));
    ini.eraseSection("ADMIN 03");
    for (const auto& k : keys) {
        ini.writeString("ADMIN 03", k.first, k.second);
    }
    ASSERT_TRUE(ini.save());
}

// A link for the section ADMIN 03 as configured.
struct ConfiguredLink : RSN485 {
    // The settings are read once, when the link is built; a later section() call does not change
    // an existing link.
    ConfiguredLink()
        : RSN485("K417", "ADMIN 03",
                 LinkSettings::read(IniFile(ProgramFolder::configFile()), "ADMIN 03")) {}
};

}  // namespace

// Each fault gets a fresh simulator. Port 0 lets the system pick a free port, which the test reads
// back from sim.port.
TEST(Simulator, AnswersOverTcpWithEachFault) {
    TestFiles files;
    struct Case {
        const char* fault;
        RSN485::Outcome outcome;
        QByteArray code;  // state code of the response, or "" for the H_INFO answer
    } cases[] = {
        {"", RSN485::Outcome::Ok, ""},
        {"crc", RSN485::Outcome::CrcFailed, ""},
        {"silence", RSN485::Outcome::ExchangeFailed, ""},
        {"garbage", RSN485::Outcome::Ok, ""},
        {"double", RSN485::Outcome::Ok, ""},
        {"busy90", RSN485::Outcome::Ok, "90"},
        {"busy19", RSN485::Outcome::Ok, "19"},
        {"drop", RSN485::Outcome::ExchangeFailed, ""},
        {"nul", RSN485::Outcome::Ok, ""},
    };
    for (const Case& c : cases) {
        QStringList args{"--tcp", "0"};
        // An empty fault string adds no --fault argument, so that case runs the plain simulator.
        if (*c.fault) {
            args << "--fault" << c.fault;
        }
        Simulator sim(args);
        ASSERT_FALSE(sim.port.isEmpty());
        // The config must name the new port before ConfiguredLink is built on the next line.
        section(files, {{"USTodcz", "TCP/IP"}, {"TCP/IP_port", sim.port}});
        ConfiguredLink link;
        EXPECT_EQ(link.exchange("03;H_INFO;"), c.outcome) << c.fault;
        // The response is checked only when the exchange succeeds. The busy faults must carry
        // state code 90 or 19; every other successful answer has no state code and splits into
        // nine non-empty pieces.
        if (c.outcome == RSN485::Outcome::Ok) {
            EXPECT_EQ(Frame::stateCode(link.response), c.code) << c.fault;
            if (c.code.isEmpty()) {
                EXPECT_EQ(Frame::splitDroppingEmpty(link.response).size(), 9) << c.fault;
            }
        }
        // Besides ExchangeFailed, a dropped connection must leave the link in the Broken state.
        if (QByteArray(c.fault) == "drop") {
            EXPECT_EQ(link.linkState(), k417::RSN485::LinkState::Broken)
                << qPrintable(link.errorText());
        }
    }
    // One simulator and one link serve the remaining commands: the unknown NOPE gets state 99,
    // USERS with no index gets 27, and USERS with index 1 lists a user containing ADMIN.
    Simulator sim({"--tcp", "0"});
    section(files, {{"USTodcz", "TCP/IP"}, {"TCP/IP_port", sim.port}});
    ConfiguredLink link;
    ASSERT_EQ(link.exchange("03;NOPE;"), RSN485::Outcome::Ok);
    EXPECT_EQ(Frame::stateCode(link.response), "99");
    ASSERT_EQ(link.exchange("03;USERS;"), RSN485::Outcome::Ok);
    EXPECT_EQ(Frame::stateCode(link.response), "27");
    ASSERT_EQ(link.exchange("03;USERS;1;"), RSN485::Outcome::Ok);
    EXPECT_TRUE(link.response.contains("ADMIN"));
    ASSERT_EQ(link.exchange("03;FILE_SIZE;"), RSN485::Outcome::Ok);
    EXPECT_EQ(Frame::splitDroppingEmpty(link.response).size(), 5);
    ASSERT_EQ(link.exchange("03;H_STATUS;"), RSN485::Outcome::Ok);
    EXPECT_EQ(Frame::splitDroppingEmpty(link.response).size(), 7);
    ASSERT_EQ(link.exchange("03;H_PREDICT;"), RSN485::Outcome::Ok);
    EXPECT_EQ(Frame::splitDroppingEmpty(link.response).size(), 4);
    ASSERT_EQ(link.exchange("03;H_CARD;"), RSN485::Outcome::Ok);
    EXPECT_EQ(Frame::splitDroppingEmpty(link.response).size(), 5);

    // A thousand exchanges on loopback.
    QElapsedTimer t;
    t.start();
    // The same link is reused for every exchange, and the first failure stops the loop.
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(link.exchange("03;H_INFO;"), RSN485::Outcome::Ok);
    }
    const qint64 ms = t.elapsed();
    std::printf("1000 H_INFO exchanges over loopback TCP: %lld ms\n", static_cast<long long>(ms));
    // The figure belongs to bench and the note; this only catches an exchange that hangs.
    EXPECT_LT(ms, 30000 * k417::test::kTimingFactor);
}

// Mode COM with RS_portCOM set to the simulator's pty path sends the exchange over the serial code
// path instead of TCP.
TEST(Simulator, AnswersOverAPseudoTerminal) {
    TestFiles files;
    Simulator sim({"--pty"});
    ASSERT_FALSE(sim.pty.isEmpty());
    section(files, {{"USTodcz", "COM"}, {"RS_portCOM", sim.pty}});
    ConfiguredLink link;
    ASSERT_EQ(link.exchange("03;H_CARD;"), RSN485::Outcome::Ok) << qPrintable(link.errorText());
    EXPECT_EQ(Frame::splitDroppingEmpty(link.response).size(), 5);
    ASSERT_EQ(link.exchange("03;H_INFO;"), RSN485::Outcome::Ok);
    // Another device's address: nothing comes back within the serial limit.
    EXPECT_EQ(link.exchange("04;H_INFO;"), RSN485::Outcome::ExchangeFailed);
    EXPECT_EQ(link.errorText(), "No data received from device.");
}

TEST(Simulator, EachClientHasItsOwnRequestBuffer) {
    // Two clients send their requests in pieces, interleaved: each gets its own answer.
    Simulator sim({"--tcp", "0"});
    QTcpSocket a;
    QTcpSocket b;
    // Both sockets connect before any byte is sent, so their pieces really do interleave.
    for (QTcpSocket* s : {&a, &b}) {
        s->connectToHost("127.0.0.1", quint16(sim.port.toInt()));
        ASSERT_TRUE(s->waitForConnected(5000));
    }
    const QByteArray info = Frame::BuildRequest("03;H_INFO;");
    const QByteArray card = Frame::BuildRequest("03;H_CARD;");
    // Sends both frames three bytes at a time, alternating between the sockets with 5 ms pauses.
    // The loop runs to the end of the longer frame, and mid() past a frame's end returns nothing,
    // so the shorter frame simply stops being written.
    for (int i = 0; i < info.size() || i < card.size(); i += 3) {
        a.write(info.mid(i, 3));
        a.flush();
        b.write(card.mid(i, 3));
        b.flush();
        QThread::msleep(5);
    }
    // Reads until a carriage return arrives or the socket stays silent for 5 s.
    auto answer = [](QTcpSocket& s) {
        QByteArray got;
        while (!got.contains('\r') && s.waitForReadyRead(5000)) {
            got += s.readAll();
        }
        return got;
    };
    const QByteArray forA = answer(a);
    const QByteArray forB = answer(b);
    EXPECT_TRUE(forA.startsWith("K417;")) << forA.constData();
    // Both replies must be K417 frames without the 27 refusal, and they must differ, so each
    // socket got the answer to its own request.
    EXPECT_FALSE(forA.startsWith("K417;A;27;")) << forA.constData();
    EXPECT_TRUE(forB.startsWith("K417;")) << forB.constData();
    EXPECT_FALSE(forB.startsWith("K417;A;27;")) << forB.constData();
    EXPECT_NE(forA, forB);
}

// Runs the CLI against the simulator. archive-info prints its fields; raw H_JUMP prints the
// device's text for an unknown function; port 1 exits 69; an unknown state code exits 65 with
// nothing on stdout; a busy19 refusal exits 2 with its code and text on stderr.
TEST(Simulator, CliDeviceCommands) {
    TestFiles files;
    Simulator sim({"--tcp", "0"});
    QProcess cli;
    cli.start(QStringLiteral(K417RP_CLI), {"--home", files.path(""), "--address", "3", "--tcp",
                                           "127.0.0.1:" + sim.port, "archive-info"});
    // With no argument, waitForFinished waits up to 30 s.
    cli.waitForFinished();
    EXPECT_EQ(cli.exitCode(), 0);
    const QByteArray out = cli.readAllStandardOutput();
    EXPECT_TRUE(out.contains("recordLength: 61")) << out.constData();
    EXPECT_TRUE(out.contains("eldestDate: 24-01-01"));
    // The same QProcess is started again; the previous run has already finished.
    cli.start(QStringLiteral(K417RP_CLI), {"--home", files.path(""), "--address", "3", "--tcp",
                                           "127.0.0.1:" + sim.port, "raw", "H_JUMP"});
    cli.waitForFinished();
    EXPECT_TRUE(cli.readAllStandardOutput().contains("Invalid (unrecognized) function code."));
    cli.start(QStringLiteral(K417RP_CLI),
              {"--home", files.path(""), "--address", "3", "--tcp", "127.0.0.1:1", "archive-info"});
    cli.waitForFinished();
    EXPECT_EQ(cli.exitCode(), 69);
    EXPECT_TRUE(cli.readAllStandardError().startsWith("Connection with IP address and port"));

    // A state reply with a code in no table is not an answer to H_INFO.
    Simulator odd({"--tcp", "0", "--fault", "unknown"});
    cli.start(QStringLiteral(K417RP_CLI), {"--home", files.path(""), "--address", "3", "--tcp",
                                           "127.0.0.1:" + odd.port, "archive-info"});
    cli.waitForFinished();
    EXPECT_EQ(cli.exitCode(), 65);
    EXPECT_TRUE(cli.readAllStandardOutput().isEmpty());
    EXPECT_TRUE(cli.readAllStandardError().startsWith("Received data from device are invalid"));
    // A refusal from the table is the device's answer: exit 2 with its text.
    Simulator busy({"--tcp", "0", "--fault", "busy19"});
    cli.start(QStringLiteral(K417RP_CLI), {"--home", files.path(""), "--address", "3", "--tcp",
                                           "127.0.0.1:" + busy.port, "archive-info"});
    cli.waitForFinished();
    EXPECT_EQ(cli.exitCode(), 2);
    EXPECT_TRUE(cli.readAllStandardError().startsWith("19\nFunction connected with archive"));
}
