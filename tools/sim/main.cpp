// k417-sim: a K417 device on loopback TCP or a pseudo-terminal, for tests, the demo and users
// who want to try the program without a device.
#include <pty.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>

#include "DeviceSimulator.h"
#include "FixtureGenerator.h"
#include "shell/Cp1250.h"

using namespace k417;

namespace {

// Printed to stdout for --help, and to stderr with every usage error, which then ends the program
// with status 64.
const char kUsage[] =
    "usage: k417-sim [--tcp PORT] [--pty] [--address NN] [--archive F] [--hourly F]\n"
    "                [--events F] [--auth F] [--card used|empty|none|full] [--state NN]\n"
    "                [--busy N] [--device-user NAME:PASSWORD[:LEVEL] ...]\n"
    "                [--code WORD:NN ...] [--log FILE] [--change-at K] [--fault SPEC ...]\n"
    "  --tcp PORT    listen on 127.0.0.1:PORT (0: any free port; the port is printed)\n"
    "  --pty         answer on a pseudo-terminal (its path is printed)\n"
    "  --fault SPEC  crc | silence | garbage | double | busy90 | busy19 | drop | nul | unknown\n"
    "                | short (card file chunks of half the length)\n"
    "                | number (the next heading line or packet number)\n"
    "                | search (a search answered with code 13)\n"
    "                | code25 (no log entry or archive record)\n"
    "                | junk (a record or entry cut short, a reading with too few values)\n"
    "                | hangup (the answer, then the TCP connection closed)\n"
    "                | late (the answer comes --late-ms late, and later answers after it),\n"
    "                | twice (the answer, and a copy of it 150 ms later, before later ones)\n"
    "                optionally :N for the first N answers, or @K for the K-th alone\n"
    "  --card-name N the card's name as H_CARD tells it (default K417CARD)\n"
    "  --no-dates    H_INFO tells no dates (empty pieces, as an archive never written)\n"
    "  --late-ms MS  how late a late answer is (default 1300: past a TCP exchange's limit)\n"
    "  --busy N      a control function takes effect after N busy answers to H_STATUS\n"
    "  --device-user a device user (level 3 may erase the card; default users ADMIN:1111:3,\n"
    "                SERVICE:2222:3, OPERATOR:3333:1)\n"
    "  --code WORD:NN  WORD is answered with state code NN (as written, e.g. 011) and does\n"
    "                nothing\n"
    "  --log FILE    every request to this device, one per line, passwords masked\n"
    "  --change-at K the K-th answer to D (current values) carries the change flag X\n"
    "                (every: each answer does)\n"
    "  --archiving N the archive ring gains N records for every packet it answers\n"
    "  --numbering positions|records  what the device's record numbers count (default\n"
    "                positions in the ring; records: the records' own numbers)\n"
    "  --keep-packet-numbers  register packets are numbered by their place, also after a\n"
    "                request by number\n"
    "  --endless heading|register|round|file  heading lines, log entries (new ones, or the\n"
    "                same round again) or a card file that\n"
    "                never end (FILE_SIZE then announces 10^15 bytes)\n";

// SIGTERM and SIGINT end the event loop, so the temporary folder of the served archive goes.
int quitPipe[2] = {-1, -1};

// Runs as the SIGTERM and SIGINT handler, so it does nothing but write one byte to the pipe with
// write(), which a handler may call. The event loop sees that byte through a QSocketNotifier on
// the read end and quits, and QTemporaryDir's destructor then runs as main returns.
void onQuitSignal(int) {
    const char c = 'q';
    [[maybe_unused]] const ssize_t n = ::write(quitPipe[1], &c, 1);
}

// Compares the whole answer, not a prefix, against the marker that the simulator gives when the
// connection should be closed instead of answered.
bool isDrop(const QByteArray& a) {
    return a ==
           "\x04"
           "DROP";
}

// Answers leave in order, as from a device that answers one request at a time: a late one
// holds back those after it until it has gone.
struct Outbox {
    // Sends one answer, markers included, to the client. Each transport below decides what a drop
    // or a hangup means for it.
    std::function<bool(const QByteArray&)> write;  // false: the connection is gone
    // Answers posted while a late or doubled one waits, kept in the order they came.
    QList<QByteArray> held;
    // True from the moment a late or twice answer is posted until its delayed frame has been
    // written.
    bool holding = false;

    // self is the shared pointer that owns this box. It is handed in so that the timer can hold
    // the box only weakly.
    void post(const std::shared_ptr<Outbox>& self, const QByteArray& answer) {
        if (holding) {
            held << answer;
            return;
        }
        const bool twice = DeviceSimulator::isTwice(answer);
        if (!DeviceSimulator::isLate(answer) && !twice) {
            write(answer);
            return;
        }
        // Both markers are five bytes long. For "\x04LATE" followed by a 20-byte frame, mid(5)
        // leaves just those 20 bytes.
        const QByteArray late = answer.mid(5);
        // A twice answer goes out at once and again after twiceMs, while a late one goes out only
        // after lateMs. If the first copy cannot be written, the connection is gone and nothing is
        // scheduled.
        if (twice && !write(late)) {
            return;
        }
        holding = true;
        // The timer keeps only a weak reference. Once the connection's handlers and their shared
        // pointers are destroyed, the box goes with them and the timer does nothing.
        std::weak_ptr<Outbox> weak = self;
        const int ms = twice ? DeviceSimulator::twiceMs : DeviceSimulator::lateMs;
        QTimer::singleShot(ms, [weak, late] {
            const std::shared_ptr<Outbox> box = weak.lock();
            // When the box or the connection is gone, holding stays true, so any later answers are
            // kept and never written.
            if (!box || !box->write(late)) {
                return;
            }
            box->holding = false;
            // The held answers are taken out before they are posted again, because one of them may
            // itself be late. It then sets holding anew and the ones after it go back into held in
            // order. Example: held [late B, C] starts B's timer and puts C into the emptied held.
            const QList<QByteArray> rest = std::move(box->held);
            box->held.clear();
            for (const QByteArray& a : rest) {
                box->post(box, a);
            }
        });
    }
};

}  // namespace

// Reads the options, builds and configures the simulator, serves an archive, opens a TCP listener,
// a pseudo-terminal or both, and runs the event loop until a signal arrives.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    args.removeFirst();
    int tcpPort = -1;
    bool pty = false;
    QString address = QStringLiteral("03");
    QString archive;
    // Used only to check --fault and --endless specs during parsing, so a bad one is reported
    // before anything starts. The accepted specs are kept as text and replayed on the real
    // simulator, which is built once --address is known.
    DeviceSimulator probe;
    QList<QPair<QString, QString>> files;
    QStringList faults;
    QString card = QStringLiteral("used");
    QString cardName = QStringLiteral("K417CARD");
    QByteArray state = "15";
    int busy = 0;
    QStringList users;
    QStringList codes;
    QString log;
    int changeAt = 0;
    int archiving = 0;
    bool recordNumbering = false;
    bool keepPacketNumbers = false;
    bool noDates = false;
    QStringList endless;
    // Options that take no value are handled first. Every other option, known or not, must be
    // followed by a value, or usage is printed.
    while (!args.isEmpty()) {
        const QString a = args.takeFirst();
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (a == QLatin1String("--version")) {
            std::fputs("k417-sim " K417RP_VERSION "\n", stdout);
            return 0;
        }
        if (a == QLatin1String("--pty")) {
            pty = true;
            continue;
        }
        if (a == QLatin1String("--keep-packet-numbers")) {
            keepPacketNumbers = true;
            continue;
        }
        if (a == QLatin1String("--no-dates")) {
            noDates = true;
            continue;
        }
        if (args.isEmpty()) {
            std::fputs(kUsage, stderr);
            return 64;
        }
        const QString v = args.takeFirst();
        if (a == QLatin1String("--tcp")) {
            tcpPort = v.toInt();
        } else if (a == QLatin1String("--address")) {
            // A one-digit address is padded, so "3" becomes "03". Longer ones are kept as given.
            address = v.rightJustified(2, QLatin1Char('0'));
        } else if (a == QLatin1String("--archive")) {
            archive = v;
        } else if (a == QLatin1String("--hourly") || a == QLatin1String("--events") ||
                   a == QLatin1String("--auth")) {
            // The option name without its dashes names the file, so "--hourly" is served as
            // "hourly".
            files.append({a.mid(2), v});
        } else if (a == QLatin1String("--card")) {
            card = v;

        } else if (a == QLatin1String("--late-ms")) {
            bool ok = false;
            // Set directly on the static member, so it applies to every simulator in this process,
            // the probe included.
            DeviceSimulator::lateMs = v.toInt(&ok);
            if (!ok || DeviceSimulator::lateMs < 0) {
                std::fputs(kUsage, stderr);
                return 64;
            }
        } else if (a == QLatin1String("--card-name")) {
            cardName = v;
        } else if (a == QLatin1String("--state")) {
            state = v.toLatin1();
        } else if (a == QLatin1String("--busy")) {
            bool ok = false;
            busy = v.toInt(&ok);
            if (!ok || busy < 0) {
                std::fputs(kUsage, stderr);
                return 64;
            }
        } else if (a == QLatin1String("--device-user")) {
            users << v;
        } else if (a == QLatin1String("--code")) {
            codes << v;
        } else if (a == QLatin1String("--change-at")) {
            // "every" maps to -1, which the simulator takes as every answer to D.
            changeAt = v == QLatin1String("every") ? -1 : v.toInt();
        } else if (a == QLatin1String("--archiving")) {
            bool ok = false;
            archiving = v.toInt(&ok);
            if (!ok || archiving < 0) {
                std::fputs(kUsage, stderr);
                return 64;
            }
        } else if (a == QLatin1String("--numbering")) {
            if (v != QLatin1String("positions") && v != QLatin1String("records")) {
                std::fputs(kUsage, stderr);
                return 64;
            }
            recordNumbering = v == QLatin1String("records");
        } else if (a == QLatin1String("--endless")) {
            if (!probe.addEndless(v)) {
                std::fputs(kUsage, stderr);
                return 64;
            }
            endless << v;
        } else if (a == QLatin1String("--log")) {
            log = v;
        } else if (a == QLatin1String("--fault")) {
            if (!probe.addFault(v)) {
                std::fprintf(stderr, "k417-sim: unknown fault %s\n%s", qPrintable(v), kUsage);
                return 64;
            }
            faults << v;
        } else {
            std::fputs(kUsage, stderr);
            return 64;
        }
    }
    // Without a TCP port or a pseudo-terminal the device would have nowhere to answer.
    if (tcpPort < 0 && !pty) {
        std::fputs(kUsage, stderr);
        return 64;
    }
    // Built only now because its address is a constructor argument. Every setting gathered above
    // is applied to it next.
    DeviceSimulator sim(address.toLatin1());
    if (!sim.setCard(card)) {
        std::fprintf(stderr, "k417-sim: unknown card %s\n%s", qPrintable(card), kUsage);
        return 64;
    }
    sim.setArchiveState(state);
    // The card name and user names are sent in the device's characters, so they are encoded.
    // Passwords go as Latin-1.
    sim.setCardName(Cp1250::encode(cardName));
    sim.setNoDates(noDates);
    sim.setBusyAnswers(busy);
    sim.setChangeAt(changeAt);
    sim.setArchiving(archiving);
    sim.setRecordNumbering(recordNumbering);
    sim.setKeepPacketNumbers(keepPacketNumbers);
    for (const QString& e : endless) {
        sim.addEndless(e);
    }
    for (const QString& u : users) {
        // "NAME:PASSWORD" gives level 1 and "NAME:PASSWORD:2" gives level 2. A level that is not a
        // number reads as 0 and is refused, like any level below 1.
        const QStringList p = u.split(QLatin1Char(':'));
        const int level = p.size() > 2 ? p[2].toInt() : 1;
        if (p.size() < 2 || p.size() > 3 || p[0].isEmpty() || level < 1) {
            std::fprintf(stderr, "k417-sim: bad device user %s\n%s", qPrintable(u), kUsage);
            return 64;
        }
        sim.addUser(Cp1250::encode(p[0]), p[1].toLatin1(), level);  // the device's characters
    }
    for (const QString& c : codes) {
        const QStringList p = c.split(QLatin1Char(':'));
        // The code is kept as written, one to three characters, so "H_STOP:011" answers 011 and
        // not 11.
        if (p.size() != 2 || p[1].isEmpty() || p[1].size() > 3) {
            std::fprintf(stderr, "k417-sim: bad code %s\n%s", qPrintable(c), kUsage);
            return 64;
        }
        sim.answerWithCode(p[0].toLatin1(), p[1].toLatin1());
    }
    if (!log.isEmpty() && !sim.logTo(log)) {
        std::fprintf(stderr, "k417-sim: cannot write %s\n", qPrintable(log));
        return 73;
    }
    for (const QString& f : faults) {
        sim.addFault(f);
    }
    // If the pipe cannot be made, no handler is installed and the signals keep their default
    // action.
    if (::pipe(quitPipe) == 0) {
        struct sigaction act {};
        act.sa_handler = onQuitSignal;
        sigemptyset(&act.sa_mask);
        ::sigaction(SIGTERM, &act, nullptr);
        ::sigaction(SIGINT, &act, nullptr);
    }
    // Lives until main returns, so a generated archive stays on disk for as long as it is served.
    QTemporaryDir temp;
    if (archive.isEmpty()) {
        FixtureSpec spec;
        // Without --archive, a 2000-record fixture is generated into the temporary folder.
        spec.records = 2000;
        archive = temp.filePath(QStringLiteral("archive.txt"));
        FixtureGenerator(spec).write(archive);
    }
    sim.serveArchive(archive);
    for (const auto& f : files) {
        sim.serveFile(f.first, f.second);
    }

    QTcpServer server;
    if (tcpPort >= 0) {
        // Listens only on the loopback address. Port 0 lets the system choose a port, and
        // serverPort() below prints the one chosen.
        if (!server.listen(QHostAddress::LocalHost, quint16(tcpPort))) {
            std::fprintf(stderr, "k417-sim: cannot listen on port %d\n", tcpPort);
            return 69;
        }
        QObject::connect(&server, &QTcpServer::newConnection, [&] {
            // Takes every waiting connection, since one signal may stand for several.
            while (QTcpSocket* s = server.nextPendingConnection()) {
                // Each client's requests gather in their own buffer.
                auto pending = std::make_shared<QByteArray>();
                auto box = std::make_shared<Outbox>();
                // Becomes null once the socket is deleted, so a delayed answer for a closed
                // connection returns false instead of touching a freed socket.
                QPointer<QTcpSocket> socket(s);
                box->write = [socket](const QByteArray& a) {
                    if (!socket) {
                        return false;
                    }
                    if (isDrop(a)) {
                        // A drop closes the connection at once, without sending anything.
                        socket->abort();
                        return false;
                    }
                    // An answer that cannot be sent is said, not taken as sent.
                    auto sent = [&socket](const QByteArray& bytes) {
                        if (socket->write(bytes) == bytes.size()) {
                            return true;
                        }
                        std::fprintf(stderr, "k417-sim: an answer could not be sent: %s\n",
                                     qPrintable(socket->errorString()));
                        return false;
                    };
                    if (DeviceSimulator::isHangup(a)) {
                        sent(a.mid(5));
                        socket->disconnectFromHost();  // after the answer has gone
                        return false;
                    }
                    return sent(a);
                };
                // The handler belongs to s, so its copies of pending and box are released when s
                // is deleted after disconnecting. sim lives in main until exec returns.
                QObject::connect(s, &QTcpSocket::readyRead, s, [s, &sim, pending, box] {
                    for (const QByteArray& a : sim.feed(*pending, s->readAll())) {
                        box->post(box, a);
                    }
                });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
        std::printf("listening on 127.0.0.1:%d\n", server.serverPort());
    }
    int master = -1;
    std::unique_ptr<QSocketNotifier> notifier;
    if (pty) {
        int slave = -1;
        char name[256];
        if (::openpty(&master, &slave, name, nullptr, nullptr) != 0) {
            std::fputs("k417-sim: cannot open a pseudo-terminal\n", stderr);
            return 69;
        }
        // Raw mode on the slave side keeps the line discipline from echoing or translating bytes
        // such as CR, so frames pass through unchanged.
        termios raw{};
        ::tcgetattr(slave, &raw);
        ::cfmakeraw(&raw);
        ::tcsetattr(slave, TCSANOW, &raw);
        notifier = std::make_unique<QSocketNotifier>(master, QSocketNotifier::Read);
        auto pending = std::make_shared<QByteArray>();
        auto box = std::make_shared<Outbox>();
        // A pseudo-terminal has no connection to close. A hangup is sent as a plain answer, a drop
        // or an empty answer writes nothing, and the write always reports success.
        box->write = [master](const QByteArray& answer) {
            const QByteArray a = DeviceSimulator::isHangup(answer) ? answer.mid(5) : answer;
            if (!isDrop(a) && !a.isEmpty()) {
                [[maybe_unused]] const ssize_t n = ::write(master, a.constData(), size_t(a.size()));
            }
            return true;
        };
        QObject::connect(notifier.get(), &QSocketNotifier::activated, [&, pending, box] {
            char buf[4096];
            // A failed or empty read is ignored, and the notifier stays armed for the next bytes.
            const ssize_t n = ::read(master, buf, sizeof buf);
            if (n <= 0) {
                return;
            }
            for (const QByteArray& a : sim.feed(*pending, QByteArray(buf, int(n)))) {
                box->post(box, a);
            }
        });
        // Prints the slave's path for a client to open.
        std::printf("pty %s\n", name);
    }
    // Flushed so that the printed port or path reaches a reader on a pipe before the event loop
    // starts.
    std::fflush(stdout);
    QSocketNotifier quit(quitPipe[0], QSocketNotifier::Read);
    QObject::connect(&quit, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    return app.exec();
}
