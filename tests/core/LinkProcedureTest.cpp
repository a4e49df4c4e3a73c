// The request procedure against a device in memory: every time limit and failure text of the
// serial and TCP exchanges, however the bytes arrive, in virtual time.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include "MemoryTransport.h"
#include "QtPrinters.h"
#include "link/Crc7.h"
#include "link/DeviceFileRun.h"
#include "link/RSN485.h"
#include "link/RequestFailure.h"
#include "link/ResponseAssembler.h"
#include "link/TcpTransport.h"
#include "shell/Progress.h"

using namespace k417;
using k417::test::MemoryTransport;
using Piece = MemoryTransport::Piece;

namespace {

// Builds a device answer: the text, one CRC-7 check byte over it, and CR.
QByteArray reply(const QByteArray& text) {
    return text + char(Crc7::of(text)) + '\r';
}

// What one exchange gave: its outcome, its error text, the virtual milliseconds it took and the
// bytes the transport delivered.
struct Exchanged {
    RSN485::Outcome outcome;
    QString errorText;
    qint64 tookMs;
    qint64 delivered;
};

// Runs one H_INFO request over a MemoryTransport that answers with the given pieces. timeout goes
// into both the serial and the IP setting so that one helper serves both links, and time is read
// from the transport's virtual clock.
Exchanged exchange(bool serial, const QList<Piece>& pieces, const QString& timeout = "0",
                   bool crc = true) {
    LinkSettings s;
    s.mode = serial ? "COM" : "TCP/IP";
    s.portTimeout = timeout;
    s.ipTimeout = timeout;
    s.crcControl = crc;
    auto transport = std::make_unique<MemoryTransport>();
    // Kept before ownership moves into the link, so sent and delivered can still be read after the
    // exchange.
    MemoryTransport* device = transport.get();
    device->answers << pieces;
    RSN485 link("K417", "ADMIN 03", s, std::move(transport));
    device->open();
    const qint64 start = device->nowMs();
    Exchanged r{link.exchange("03;H_INFO;"), link.errorText(), 0, 0};
    r.tookMs = device->nowMs() - start;
    r.delivered = device->delivered;
    // The request goes out as ESC, the text, its check byte and CR. The literal is split after
    // \x1B because the 0 that follows would otherwise extend the hex escape.
    EXPECT_EQ(device->sent.value(0), QByteArray("\x1B"
                                                "03;H_INFO;") +
                                         char(Crc7::of(QByteArray("03;H_INFO;"))) + '\r');
    return r;
}

const QString kNoData = "No data received from device.";
const QString kNoBeginning = "No beginning mark detected\nin received data from device.";
const QString kNoEnd = "No end mark detected\nin received data from device.";

}  // namespace

// Each piece is a time in ms, its bytes and, as the case names show, an optional period at which
// they repeat. With timeout "0" a serial read fails between 2000 and 2050 ms.
TEST(RequestProcedure, SerialTimeLimitsAndTexts) {
    const QByteArray frame = reply("K417;A;00;");
    struct Case {
        const char* what;
        QList<Piece> pieces;
        RSN485::Outcome outcome;
        QString text;
        qint64 minMs;
        qint64 maxMs;
    } cases[] = {
        {"whole frame", {{10, frame}}, RSN485::Outcome::Ok, "", 10, 10},
        {"frame in pieces 40 ms apart",
         {{10, frame.left(4)}, {50, frame.mid(4, 4)}, {90, frame.mid(8)}},
         RSN485::Outcome::Ok,
         "",
         90,
         90},
        {"frame after an echo with its own CR",
         {{5,
           "\x1B"
           "03;H_INFO;x\r"},
          {30, frame}},
         RSN485::Outcome::Ok,
         "",
         30,
         30},
        // Complete at its CR: what trickles in after it belongs to nothing.
        {"frame then a byte every 40 ms",
         {{10, frame}, {50, "z", 40}},
         RSN485::Outcome::Ok,
         "",
         10,
         10},
        {"silence", {}, RSN485::Outcome::ExchangeFailed, kNoData, 2000, 2050},
        {"garbage with CR, then silence",
         {{10, "hello\r"}},
         RSN485::Outcome::ExchangeFailed,
         kNoBeginning,
         2000,
         2050},
        {"garbage without CR",
         {{10, "noise"}},
         RSN485::Outcome::ExchangeFailed,
         kNoBeginning,
         2000,
         2050},
        {"device word without CR, then silence",
         {{10, "K417;A;00;"}},
         RSN485::Outcome::ExchangeFailed,
         kNoData,
         2000,
         2050},
        {"device word, then a byte every 40 ms",
         {{10, "K417;A;"}, {50, "0", 40}},
         RSN485::Outcome::ExchangeFailed,
         kNoEnd,
         2000,
         2050},
        {"a frame after the limit",
         {{2500, frame}},
         RSN485::Outcome::ExchangeFailed,
         kNoData,
         2000,
         2050},
        {"a frame when bytes kept coming for 5 s",
         {{10, "noise"}, {20, "n", 30}, {5000, frame}},
         RSN485::Outcome::ExchangeFailed,
         kNoBeginning,
         2000,
         2050},
        {"NUL bytes dropped by the line",
         {{10, QByteArray("K4\0"
                          "17;A;00;",
                          11) +
                   frame.right(2)}},
         RSN485::Outcome::Ok,
         "",
         10,
         10},
    };
    // The cases set out the rules. An echo ending in CR is skipped, and a frame is complete at its
    // own CR. A device word followed by silence counts as no data, but one followed by a trickle
    // counts as no end. Arriving bytes do not push the 2 s limit out: noise for 5 s still ends at
    // 2000 ms.
    for (const Case& c : cases) {
        // In the NUL case, eleven bytes (K, 4, NUL, then 17;A;00;) plus the frame's check byte and
        // CR are accepted, because the check byte was computed over the text without the NUL. The
        // literal is split after the NUL so that 17 is not read as part of an octal escape.
        const Exchanged r = exchange(true, c.pieces);
        EXPECT_EQ(r.outcome, c.outcome) << c.what;
        EXPECT_EQ(r.errorText, c.text) << c.what;
        EXPECT_GE(r.tookMs, c.minMs) << c.what;
        EXPECT_LE(r.tookMs, c.maxMs) << c.what;
    }
    // A longer RS_timeout lets one read wait longer, and no more.
    const Exchanged slow = exchange(true, {{3000, frame}}, "3");
    EXPECT_EQ(slow.outcome, RSN485::Outcome::Ok);
    const Exchanged late = exchange(true, {{3100, frame}}, "3");
    EXPECT_EQ(late.errorText, kNoData);
    EXPECT_LE(late.tookMs, 3050 + 50);
}

// With timeout "0" the TCP limit is 1000 ms. A leading NUL is skipped, and blanks alone count as
// no data rather than as garbage.
TEST(RequestProcedure, TcpTimeLimitsAndTexts) {
    const QByteArray frame = reply("K417;A;00;");
    struct Case {
        const char* what;
        QList<Piece> pieces;
        RSN485::Outcome outcome;
        QString text;
        qint64 maxMs;
    } cases[] = {
        {"whole", {{5, frame}}, RSN485::Outcome::Ok, "", 5},
        {"chunk starting with NUL", {{5, QByteArray(1, '\0') + frame}}, RSN485::Outcome::Ok, "", 5},
        {"frame then trickle", {{5, frame}, {10, "x", 40}}, RSN485::Outcome::Ok, "", 5},
        {"silence", {}, RSN485::Outcome::ExchangeFailed, kNoData, 1000},
        {"blanks only", {{5, " \r\n\t"}}, RSN485::Outcome::ExchangeFailed, kNoData, 1000},
        {"garbage", {{5, "hello\r"}}, RSN485::Outcome::ExchangeFailed, kNoBeginning, 1000},
        {"no end", {{5, "K417;A;00;"}}, RSN485::Outcome::ExchangeFailed, kNoEnd, 1000},
        {"late frame", {{1200, frame}}, RSN485::Outcome::ExchangeFailed, kNoData, 1000},
    };
    for (const Case& c : cases) {
        const Exchanged r = exchange(false, c.pieces);
        EXPECT_EQ(r.outcome, c.outcome) << c.what;
        EXPECT_EQ(r.errorText, c.text) << c.what;
        EXPECT_LE(r.tookMs, c.maxMs) << c.what;
    }
}

TEST(RequestProcedure, StreamsWithoutEndStopAtABound) {
    // A line that never stops talking, before and after the device word, on both links:
    // the exchange ends once no valid response could still come, and keeps no more than that.
    const QByteArray block(4096, 'x');
    for (const bool serial : {true, false}) {
        // A 4096-byte block repeats every millisecond. The exchange stops in under 10 ms of
        // virtual time and takes in less than four times kMaxResponse, instead of waiting out the
        // limit.
        const Exchanged garbage = exchange(serial, {{0, block, 1}});
        EXPECT_EQ(garbage.errorText, kNoBeginning) << serial;
        EXPECT_LT(garbage.tookMs, 10) << serial;
        EXPECT_LT(garbage.delivered, 4 * ResponseAssembler::kMaxResponse) << serial;
        const Exchanged endless = exchange(serial, {{0, "K417;"}, {1, block, 1}});
        EXPECT_EQ(endless.errorText, kNoEnd) << serial;
        EXPECT_LT(endless.tookMs, 10) << serial;
    }
    // Fed directly, the serial assembler stops keeping bytes once a response has passed
    // kMaxResponse, holding at most one byte more, and flags overLong.
    ResponseAssembler a;
    a.feedSerial("K417;");
    for (int i = 0; i < 1000; ++i) {
        a.feedSerial(block);
    }
    EXPECT_TRUE(a.overLong());
    EXPECT_LE(a.received().size(), ResponseAssembler::kMaxResponse + 1);
    ResponseAssembler noise;
    for (int i = 0; i < 1000; ++i) {
        noise.feedTcp(block);
    }
    EXPECT_TRUE(noise.overLong());
    // Over TCP, noise without a device word leaves fewer than four bytes, fewer than the device
    // word has.
    EXPECT_LT(noise.received().size(), 4);
}

TEST(RequestProcedure, CheckByteAndFailuresOfTheTransport) {
    QByteArray bad = reply("K417;A;00;");
    // Flips the low bit of the check byte, the byte before the closing CR; with crcControl off the
    // same frame is accepted.
    bad[bad.size() - 2] = char(bad[bad.size() - 2] ^ 1);
    EXPECT_EQ(exchange(true, {{5, bad}}).outcome, RSN485::Outcome::CrcFailed);
    EXPECT_EQ(exchange(true, {{5, bad}}, "0", false).outcome, RSN485::Outcome::Ok);

    LinkSettings s;
    auto closed = std::make_unique<MemoryTransport>();
    closed->canOpen = false;
    RSN485 port("K417", "ADMIN 03", s, std::move(closed));
    // With s.mode left untouched, a transport that will not open is reported as a port failure
    // with that caption.
    EXPECT_EQ(port.exchange("03;H_INFO;"), RSN485::Outcome::PortFailed);
    EXPECT_EQ(port.errorCaption(), "SETTING PORT COM ERROR !!!");

    s.mode = "TCP/IP";
    auto refusing = std::make_unique<MemoryTransport>();
    refusing->canOpen = false;
    RSN485 tcp("K417", "ADMIN 03", s, std::move(refusing));
    EXPECT_EQ(tcp.exchange("03;H_INFO;"), RSN485::Outcome::ConnectFailed);
    EXPECT_EQ(tcp.errorCaption(), "ERROR CONNECTION WITH IP ADDRESS");

    // The converter hangs up while the answer is awaited: the read ends at once.
    auto dropping = std::make_unique<MemoryTransport>();
    // The transport closes after the first request, while the answer is awaited.
    dropping->closeAfterRequests = 1;
    RSN485 broken("K417", "ADMIN 03", s, std::move(dropping));
    EXPECT_EQ(broken.exchange("03;H_INFO;"), RSN485::Outcome::ExchangeFailed);
    EXPECT_EQ(broken.linkState(), RSN485::LinkState::Broken);
    EXPECT_EQ(broken.errorText(), "Connection with IP address has broken.");
}

// A peer that pours out bytes without an end: what the link holds of them at once is bounded,
// however much waits.
TEST(RequestProcedure, APeerThatFloodsIsReadInBoundedPieces) {
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    QObject::connect(&server, &QTcpServer::newConnection, [&server] {
        QTcpSocket* s = server.nextPendingConnection();
        s->write(QByteArray(4 * 1024 * 1024, 'x'));
    });
    LinkSettings s;
    s.mode = "TCP/IP";
    s.ipPort = QString::number(server.serverPort());
    TcpTransport tcp(s);
    ASSERT_TRUE(tcp.open());
    // Up to 200 reads of 200 ms each drain the 4 MiB. Each read must fit kReadBufferBytes, and a
    // total above one buffer shows that reading goes on past the first piece.
    qint64 total = 0;
    for (int i = 0; i < 200 && total < 4 * 1024 * 1024; ++i) {
        const QByteArray piece = tcp.receive(200);
        ASSERT_LE(piece.size(), TcpTransport::kReadBufferBytes);
        total += piece.size();
    }
    EXPECT_GT(total, TcpTransport::kReadBufferBytes);
}

TEST(RequestProcedure, TheWindowRunsWhileAnAnswerIsAwaited) {
    // A device that answers after 300 ms; a timer of the window ticks meanwhile.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    // A real local server answers 300 ms after a request's CR, so the exchange waits on real time.
    QObject::connect(&server, &QTcpServer::newConnection, [&server] {
        QTcpSocket* s = server.nextPendingConnection();
        QObject::connect(s, &QTcpSocket::readyRead, s, [s] {
            if (s->readAll().contains('\r')) {
                QTimer::singleShot(300, s, [s] { s->write(reply("K417;A;00;")); });
            }
        });
    });
    LinkSettings s;
    s.mode = "TCP/IP";
    s.ipPort = QString::number(server.serverPort());
    RSN485 link("K417", "ADMIN 03", s);
    int ticks = 0;
    QTimer window;
    QObject::connect(&window, &QTimer::timeout, [&ticks] { ++ticks; });
    // At 20 ms the timer could tick about 15 times in 300 ms; more than 3 ticks shows that events
    // are processed during the exchange.
    window.start(20);
    ASSERT_EQ(link.exchange("03;H_INFO;"), RSN485::Outcome::Ok) << qPrintable(link.errorText());
    EXPECT_GT(ticks, 3);
}

TEST(RequestProcedure, EveryPanelReportsAFailedStepAlike) {
    LinkSettings s;
    s.mode = "TCP/IP";
    auto refusing = std::make_unique<MemoryTransport>();
    refusing->canOpen = false;
    RSN485 link("K417", "ADMIN 03", s, std::move(refusing));
    const RSN485::Outcome outcome = link.exchange("03;H_INFO;");
    // The connect failure gets a status chosen by its outcome, a message box, the link's caption
    // and its error text; the port-error text passed in is not used here.
    const RequestFailure connect = RequestFailure::of(outcome, link, "Port COM error.");
    EXPECT_EQ(connect.status, "Connection with IP address has failure.");
    EXPECT_TRUE(connect.box);
    EXPECT_EQ(connect.caption, "ERROR CONNECTION WITH IP ADDRESS");
    EXPECT_EQ(connect.text, link.errorText());

    const RequestFailure port =
        RequestFailure::of(RSN485::Outcome::PortFailed, link, "Port COM error.");
    // For a port failure the status is the text the caller passes in.
    EXPECT_EQ(port.status, "Port COM error.");
    EXPECT_TRUE(port.box);
    const RequestFailure exchange =
        RequestFailure::of(RSN485::Outcome::ExchangeFailed, link, QString());
    EXPECT_EQ(exchange.status, "No data or received data are corrupted.");
    EXPECT_TRUE(exchange.box);
    const RequestFailure crc = RequestFailure::of(RSN485::Outcome::CrcFailed, link, QString());
    EXPECT_EQ(crc.status, "Invalid CRC at received data.");
    // A CRC failure only sets the status, with no message box.
    EXPECT_FALSE(crc.box);

    // Recorder keeps the last status and tone that report sends.
    struct Recorder : Progress {
        QString text;
        Tone tone = Tone::Idle;
        void setStatus(const QString& t, Tone o) override {
            text = t;
            tone = o;
        }
    } progress;
    crc.report(progress);
    EXPECT_EQ(progress.text, "Invalid CRC at received data.");
    EXPECT_EQ(progress.tone, Progress::Tone::Failed);
}

// A read into a file after an information request goes on on the link that request opened:
// a serial port is not opened again, and a TCP connection the converter closed meanwhile is
// the broken link it is, not a new connection. The link is closed before the read is told.
TEST(RequestProcedure, AReadIntoAFileKeepsTheLinkItWasGiven) {
    for (const bool serial : {true, false}) {
        LinkSettings s;
        s.mode = serial ? "COM" : "TCP/IP";
        auto transport = std::make_unique<MemoryTransport>();
        MemoryTransport* device = transport.get();
        // Two answers are queued, one for each exchange in this test.
        device->answers << QList<Piece>{{0, reply("K417;A;00;")}}
                        << QList<Piece>{{0, reply("K417;A;00;")}};
        RSN485 link("K417", "ADMIN 03", s, std::move(transport));
        ASSERT_EQ(link.exchange("03;H_INFO;"), RSN485::Outcome::Ok) << serial;
        if (!serial) {
            device->close();  // the converter hangs up
        }
        QTemporaryDir folder;
        DeviceReadFile out(folder.filePath("read.txt"));
        Progress quiet;
        RSN485::Outcome second = RSN485::Outcome::Ok;
        // The read callback makes the second exchange on the same link and reports a failed read,
        // so the run stops at the Read stage.
        const auto run = DeviceFileRun::run(link, quiet, "Port COM error.", out, [&](QIODevice&) {
            second = link.exchange("03;H_H;");
            ReadOutcome r;
            r.status = ReadOutcome::Status::Failed;
            return r;
        });
        EXPECT_EQ(run.stage, DeviceFileRun::Stage::Read) << serial;
        // One open serves both exchanges: the run reused the link of the information request.
        EXPECT_EQ(device->opens, 1) << serial;
        // After the converter hangs up, the TCP exchange fails and the link is Broken instead of
        // being reopened; the serial exchange succeeds.
        EXPECT_EQ(second, serial ? RSN485::Outcome::Ok : RSN485::Outcome::ExchangeFailed) << serial;
        EXPECT_EQ(link.linkState() == RSN485::LinkState::Broken, !serial);
        EXPECT_FALSE(device->isOpen()) << serial;
    }
}
