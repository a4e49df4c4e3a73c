/*
 * Tests the device link layer: CRC-7 and request framing, reassembly of responses from arbitrary
 * byte splits, the RSN485 link against a loopback TCP device and a pseudo-terminal serial device,
 * and the AttemptLog retry count. Each link test writes settings into K417-RP.cfg inside a
 * TestFiles folder with configure() and only then builds an RSN485 from that section with
 * linkFor(), so configure must come first. The fake devices run on their own threads. Each reads
 * until a carriage return ends a request, then writes prepared pieces, so the link's reassembly
 * and timeouts meet real sockets and terminals.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <pty.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <atomic>
#include <functional>
#include <thread>

#include "MemoryTransport.h"
#include "TestFiles.h"
#include "Timing.h"
#include "link/AttemptLog.h"
#include "link/Crc7.h"
#include "link/Frame.h"
#include "link/RSN485.h"
#include "link/ResponseAssembler.h"
#include "link/ResponseCodes.h"
#include "shell/IniFile.h"
#include "shell/ProgramFolder.h"

using namespace k417;
using k417::test::MemoryTransport;
using k417::test::TestFiles;

namespace {

// Builds a response as a device sends it: the text, then its CRC-7 byte, then a carriage return.
// For example, reply("K417;A;00;") is 12 bytes with the CRC at index 10.
QByteArray reply(const QByteArray& text) {
    return text + char(Crc7::of(text)) + '\r';
}

// A device on loopback TCP: answers each request with what answer() returns, in pieces
// split where split says, then stops after the given number of requests.
class LoopbackDevice {
  public:
    // hangUp: the device closes the connection after its answers; otherwise it waits for
    // the program to close it.
    LoopbackDevice(std::function<QList<QByteArray>(const QByteArray&)> answer, int requests,
                   bool hangUp = false)
        : answer_(std::move(answer)) {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listen_, 1);
        socklen_t len = sizeof addr;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Accepts one connection only. Each request is read up to its carriage return, then
        // answered piece by piece with a 20 ms pause after each, so the link sees the reply split
        // across reads. An empty piece writes nothing but still pauses.
        thread_ = std::thread([this, requests, hangUp] {
            const int c = ::accept(listen_, nullptr, nullptr);
            for (int r = 0; r < requests && c >= 0; ++r) {
                QByteArray got;
                char buf[512];
                while (!got.contains('\r')) {
                    const ssize_t n = ::read(c, buf, sizeof buf);
                    // The peer closed or the read failed, so the device stops without serving the
                    // remaining requests.
                    if (n <= 0) {
                        ::close(c);
                        return;
                    }
                    got.append(buf, int(n));
                }
                for (const QByteArray& piece : answer_(got)) {
                    if (!piece.isEmpty()) {
                        ::write(c, piece.constData(), size_t(piece.size()));
                    }
                    ::usleep(20000);
                }
            }
            // Unless hangUp is set, the device keeps draining until the program closes its end, so
            // the link's connection stays open; with hangUp it closes right after answering.
            char rest[256];
            while (!hangUp && c >= 0 && ::read(c, rest, sizeof rest) > 0) {
            }
            if (c >= 0) {
                ::close(c);
            }
        });
    }
    // Shutting down the listening socket ends an accept() that never got a client, so join()
    // cannot block forever when nothing connected.
    ~LoopbackDevice() {
        ::shutdown(listen_, SHUT_RDWR);
        ::close(listen_);
        thread_.join();
    }
    int port() const { return port_; }

  private:
    // Called on the device thread with the whole request, including its carriage return; the
    // pieces it returns are written in order.
    std::function<QList<QByteArray>(const QByteArray&)> answer_;
    int listen_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// Points ProgramFolder at the test folder and writes the listed keys into the section; later calls
// list only the keys they change, as the hang-up case shows by setting just the port and still
// expecting TCP. ASSERT_TRUE in a void helper returns only from the helper, so a failed save does
// not stop the caller.
void configure(const TestFiles& files, const QString& section,
               const QList<QPair<QString, QString>>& keys) {
    ProgramFolder::set(files.path(""));
    IniFile ini(ProgramFolder::file("K417-RP.cfg"));
    for (const auto& k : keys) {
        ini.writeString(section, k.first, k.second);
    }
    ASSERT_TRUE(ini.save());
}

// Reads LinkSettings from the configured file on each call, so each link sees the latest
// configure().
std::unique_ptr<RSN485> linkFor(const QString& section) {
    return std::make_unique<RSN485>(
        "K417", section, LinkSettings::read(IniFile(ProgramFolder::configFile()), section));
}

}  // namespace

// A request frame is ESC, the body, the CRC-7 byte of the body, then CR, so "03;H_INFO;" gives 1 +
// 10 + 1 + 1 = 13 bytes. body() ends the address, the command and each parameter with ';'.
TEST(Crc7, CheckValuesAndFrames) {
    EXPECT_EQ(Crc7::of(QByteArray("123456789")), 0xF5);
    EXPECT_EQ(Crc7::of(QByteArray("abc")), 0xBE);
    const QByteArray frame = Frame::BuildRequest("03;H_INFO;");
    ASSERT_EQ(frame.size(), 13);
    EXPECT_EQ(frame[0], '\x1B');
    EXPECT_EQ(frame.mid(1, 10), "03;H_INFO;");
    EXPECT_EQ(uchar(frame[11]), Crc7::of(QByteArray("03;H_INFO;")));
    EXPECT_EQ(frame[12], '\r');
    EXPECT_EQ(Frame::body("03", "H_S", {"24-05-01", "00:00:00"}), "03;H_S;24-05-01;00:00:00;");
}

TEST(Frame, CheckByteRules) {
    const QByteArray good = reply("K417;A;00;");
    QByteArray bad = good;
    // Flips the low bit of the CRC byte, second from the end; this must fail only while CRC
    // control is on. Frames too short to carry a CRC, such as "x\r" or an empty one, pass.
    bad[bad.size() - 2] = char(bad[bad.size() - 2] ^ 1);
    EXPECT_TRUE(Frame::CheckResponseCrc(good, true));
    EXPECT_FALSE(Frame::CheckResponseCrc(bad, true));
    EXPECT_TRUE(Frame::CheckResponseCrc(bad, false));
    EXPECT_TRUE(Frame::CheckResponseCrc("x\r", true));
    EXPECT_TRUE(Frame::CheckResponseCrc("", true));
    // stateCode() returns the two digits after ";A;" and nothing when the letter is B; the code
    // table has 23 entries and an unknown code such as "42" has empty text.
    EXPECT_EQ(Frame::stateCode(good), "00");
    EXPECT_EQ(Frame::stateCode(reply("K417;B;00;")), "");
    EXPECT_EQ(Frame::splitDroppingEmpty("K417;;a;;b;X\r").size(), 4);
    EXPECT_EQ(Frame::splitKeepingEmpty("K417;;a;").size(), 4);
    EXPECT_EQ(Frame::codeAfterA("K417;x;A;19;", 0), "19");
    EXPECT_EQ(Frame::codeAfterA("K417;x;A;19;", 0, 5), "");
    EXPECT_EQ(ResponseCodes::table().size(), 23);
    EXPECT_EQ(ResponseCodes::FindResponseCode("90"),
              "90\nFunction cannot be executed at this moment,\npossibility of exceed response "
              "time tmax.");
    EXPECT_TRUE(ResponseCodes::FindResponseCode("42").isEmpty());
}

// The wire holds an echoed request from ESC to its CR, noise, the expected frame and a second
// frame. For every first cut a and every third second cut b, feeding it in three pieces must yield
// exactly the first valid frame.
TEST(ResponseAssembler, AnySplitGarbageSecondFrameAndNuls) {
    const QByteArray frame = reply("K417;A;00;");
    const QByteArray wire =
        "\x1B"
        "03;H_INFO;x\rnoise" +
        frame + reply("K417;A;99;");
    for (int a = 0; a <= wire.size(); ++a) {
        for (int b = a; b <= wire.size(); b += 3) {
            ResponseAssembler r;
            r.feedTcp(wire.left(a));
            r.feedTcp(wire.mid(a, b - a));
            r.feedTcp(wire.mid(b));
            QByteArray response;
            ASSERT_EQ(r.take(response), ResponseAssembler::Result::Complete) << a << " " << b;
            ASSERT_EQ(response, frame);
        }
    }
    // NUL bytes are dropped from TCP input; without a carriage return, take() reports NoEnd while
    // received() still shows the bytes so far.
    ResponseAssembler tcp;
    tcp.feedTcp(QByteArray("\0K417;A;", 8));
    tcp.feedTcp(
        QByteArray("\000"
                   "00;",
                   4));
    QByteArray response;
    EXPECT_EQ(tcp.take(response), ResponseAssembler::Result::NoEnd);
    EXPECT_EQ(tcp.received(), "K417;A;00;");
    // Serial input drops NULs the same way, wherever they fall.
    ResponseAssembler serial;
    serial.feedSerial(
        QByteArray("K4\0"
                   "17;\0A;",
                   9));
    EXPECT_EQ(serial.received(), "K417;A;");
    // Whitespace alone counts as NoData, and "K41 7" is not a valid start, so that reply gives
    // NoBeginning.
    ResponseAssembler none;
    none.feedTcp(" \r\n\t");
    EXPECT_EQ(none.take(response), ResponseAssembler::Result::NoData);
    ResponseAssembler garbage;
    garbage.feedTcp("K41 7;A;00;\r");
    EXPECT_EQ(garbage.take(response), ResponseAssembler::Result::NoBeginning);
}

// With an empty section, every setting takes its default; the address "07" is the part of the
// section name after "ADMIN ".
TEST(RSN485, DefaultsOfAnUnconfiguredSection) {
    TestFiles files;
    configure(files, "ADMIN 07", {});
    auto link = linkFor("ADMIN 07");
    EXPECT_EQ(link->address, "07");
    const LinkSettings& s = link->settings;
    EXPECT_EQ(s.mode, "COM");
    EXPECT_EQ(s.portName, "COM1");
    EXPECT_EQ(s.baudRate, "9600");
    EXPECT_EQ(s.parity, "even");
    EXPECT_TRUE(s.crcControl);
    EXPECT_EQ(s.ipAddress, "127.0.0.1");
    EXPECT_EQ(s.ipPort, "502");
}

// In "split and echoed", the device echoes the request before replying, and the last piece carries
// the CRC of "0;" alone, so the whole reply fails CRC with no error text. In "silence", nothing is
// written and the exchange reports that no data arrived.
TEST(RSN485, TcpExchangesAndTheirFailures) {
    TestFiles files;
    struct Case {
        const char* what;
        QList<QByteArray> pieces;
        RSN485::Outcome outcome;
        QString errorText;
    } cases[] = {
        {"whole", {reply("K417;A;00;")}, RSN485::Outcome::Ok, ""},
        {"split and echoed",
         {"\x1B"
          "03;",
          "H_INFO;?\rK4", "17;A;0", reply("0;").mid(0)},
         RSN485::Outcome::CrcFailed,
         ""},
        {"garbage only",
         {"hello\r"},
         RSN485::Outcome::ExchangeFailed,
         "No beginning mark detected\nin received data from device."},
        {"no end",
         {"K417;A;00;"},
         RSN485::Outcome::ExchangeFailed,
         "No end mark detected\nin received data from device."},
        {"silence", {}, RSN485::Outcome::ExchangeFailed, "No data received from device."},
    };
    for (const Case& c : cases) {
        // A fresh one-request device for each case; link is declared after it and so is destroyed
        // first, so the device outlives the link it serves.
        LoopbackDevice device([&](const QByteArray&) { return c.pieces; }, 1);
        QElapsedTimer took;
        took.start();
        configure(files, "ADMIN 03",
                  {{"USTodcz", "TCP/IP"},
                   {"TCP/IP_adres", "127.0.0.1"},
                   {"TCP/IP_port", QString::number(device.port())},
                   {"TCP/IP_timeout", "0"}});
        auto link = linkFor("ADMIN 03");
        EXPECT_EQ(link->exchange("03;H_INFO;"), c.outcome) << c.what;
        EXPECT_EQ(link->errorText(), c.errorText) << c.what;
        // No exchange outlives its limit by much, however loaded the machine.
        EXPECT_LT(took.elapsed(), 10000 * k417::test::kTimingFactor);
    }
    // The device closes the connection: the next exchange ends the read at once.
    LoopbackDevice device([](const QByteArray&) { return QList<QByteArray>{reply("K417;A;00;")}; },
                          1, true);
    // The device hangs up after its answer. The first exchange succeeds; the 100 ms sleep lets the
    // close arrive, so the second exchange fails at once, leaving the link Broken with a warning
    // caption.
    configure(files, "ADMIN 03", {{"TCP/IP_port", QString::number(device.port())}});
    auto link = linkFor("ADMIN 03");
    ASSERT_EQ(link->exchange("03;H_INFO;"), RSN485::Outcome::Ok);
    EXPECT_EQ(link->response, reply("K417;A;00;"));
    ::usleep(100000);
    EXPECT_EQ(link->exchange("03;H_INFO;"), RSN485::Outcome::ExchangeFailed);
    EXPECT_EQ(link->linkState(), RSN485::LinkState::Broken);
    EXPECT_EQ(link->errorCaption(), "WARNING !!!");

    // A refused connection, and ports that do not exist (not wrapped to another port).
    for (const char* port : {"1", "0", "65536", "70000", "-1", "x"}) {
        // Port 1 normally has no listener, and 0, 65536, 70000, -1 and "x" are not valid ports.
        // Each must fail to connect; 70000 cut to 16 bits would become 4464, for example.
        configure(files, "ADMIN 03", {{"TCP/IP_port", port}});
        auto refused = linkFor("ADMIN 03");
        EXPECT_EQ(refused->exchange("03;H_INFO;"), RSN485::Outcome::ConnectFailed) << port;
        EXPECT_EQ(refused->errorCaption(), "ERROR CONNECTION WITH IP ADDRESS") << port;
    }
}

// openpty gives a master end, driven by the device thread, and a slave end, named in the config as
// the serial port. The slave is set raw so bytes pass unchanged, with no echo or line-end
// translation.
TEST(RSN485, SerialOverAPseudoTerminal) {
    int master = -1;
    int slave = -1;
    char name[128];
    ASSERT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
    termios raw{};
    ::tcgetattr(slave, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(slave, TCSANOW, &raw);
    std::thread device([master] {
        QByteArray got;
        char buf[256];
        while (!got.contains('\r')) {
            const ssize_t n = ::read(master, buf, sizeof buf);
            if (n <= 0) {
                return;
            }
            got.append(buf, int(n));
        }
        // The first answer is junk, then a reply with a NUL inside, and its CRC and CR follow 30
        // ms later. The link must skip the junk, drop the NUL and wait across the gap.
        const QByteArray answer = QByteArray("junk", 4) + QByteArray(
                                                              "K4\0"
                                                              "17;A;00;",
                                                              11);
        ::write(master, answer.constData(), size_t(answer.size()));
        const QByteArray tail = QByteArray(1, char(Crc7::of(QByteArray("K417;A;00;")))) + "\r";
        ::usleep(30000);
        ::write(master, tail.constData(), size_t(tail.size()));
        // Then answers at once, as a quick device does: nothing may be lost to a purge.
        for (int i = 0; i < 30; ++i) {
            got.clear();
            while (!got.contains('\r')) {
                const ssize_t n = ::read(master, buf, sizeof buf);
                if (n <= 0) {
                    return;
                }
                got.append(buf, int(n));
            }
            const QByteArray quick = reply("K417;A;00;");
            ::write(master, quick.constData(), size_t(quick.size()));
        }
    });
    TestFiles files;
    configure(files, "ADMIN 03", {{"USTodcz", "COM"}, {"RS_portCOM", QString::fromLatin1(name)}});
    auto link = linkFor("ADMIN 03");
    // On failure, the link's error text is printed beside the outcome.
    EXPECT_EQ(link->exchange("03;H_INFO;"), RSN485::Outcome::Ok) << qPrintable(link->errorText());
    EXPECT_EQ(link->response, reply("K417;A;00;"));
    for (int i = 0; i < 30; ++i) {
        ASSERT_EQ(link->exchange("03;H_INFO;"), RSN485::Outcome::Ok) << i;
    }
    // The thread ends after its 31st answer; it is joined before both terminal ends are closed.
    device.join();
    ::close(slave);
    ::close(master);

    // USTodcz stays COM from the earlier configure, so only the port changes, and a path with no
    // device gives PortFailed.
    configure(files, "ADMIN 03", {{"RS_portCOM", "/dev/does-not-exist"}});
    auto missing = linkFor("ADMIN 03");
    EXPECT_EQ(missing->exchange("03;H_INFO;"), RSN485::Outcome::PortFailed);
    EXPECT_EQ(missing->errorCaption(), "SETTING PORT COM ERROR !!!");
}

TEST(AttemptLog, ThreeAttemptsThenTheReadEnds) {
    TestFiles files;
    configure(files, "ADMIN 03", {});
    auto linkObject = linkFor("ADMIN 03");
    RSN485& link = *linkObject;
    AttemptLog log(link);
    log.startStep();
    // The first two failures return true, meaning try again, and the third returns false; text()
    // numbers each attempt, and succeeded() clears it.
    EXPECT_TRUE(log.failed("No data received from device."));
    EXPECT_TRUE(log.failed("Invalid CRC at received data."));
    EXPECT_FALSE(log.failed("No data received from device."));
    EXPECT_EQ(log.text(),
              "1. No data received from device.\n2. Invalid CRC at received data.\n"
              "3. No data received from device.\n");
    log.succeeded();
    EXPECT_TRUE(log.text().isEmpty());
    // A TCP link that broke ends the read at its first failure.
    LinkSettings tcp;
    tcp.mode = "TCP/IP";
    auto dropping = std::make_unique<MemoryTransport>();
    dropping->closeAfterRequests = 1;
    RSN485 broken("K417", "ADMIN 03", tcp, std::move(dropping));
    AttemptLog brokenLog(broken);
    brokenLog.startStep();
    EXPECT_EQ(brokenLog.send("03;H_INFO;", {}), AttemptLog::Sent::Ended);
    EXPECT_EQ(brokenLog.text(), "1. Connection with IP address has broken.\n");
}
