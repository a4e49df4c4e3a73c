// k417-sim: a K417 device on loopback TCP or a pseudo-terminal, for tests, the demo and users
// who want to try the program without a device.
#include <pty.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <cstdio>

#include "DeviceSimulator.h"
#include "FixtureGenerator.h"

using namespace k417;

namespace {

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
    "                | search (a search answered with code 13) | code25 (no log entry),\n"
    "                optionally :N for the first N answers, or @K for the K-th alone\n"
    "  --busy N      a control function takes effect after N busy answers to H_STATUS\n"
    "  --device-user a device user (level 3 may erase the card; default users ADMIN:1111:3,\n"
    "                SERVICE:2222:3, OPERATOR:3333:1)\n"
    "  --code WORD:NN  WORD is answered with state code NN and does nothing\n"
    "  --log FILE    every request to this device, one per line, passwords masked\n"
    "  --change-at K the K-th answer to D (current values) carries the change flag X\n";

// SIGTERM and SIGINT end the event loop, so the temporary folder of the served archive goes.
int quitPipe[2] = {-1, -1};

void onQuitSignal(int) {
    const char c = 'q';
    [[maybe_unused]] const ssize_t n = ::write(quitPipe[1], &c, 1);
}

bool isDrop(const QByteArray& a) {
    return a ==
           "\x04"
           "DROP";
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    args.removeFirst();
    int tcpPort = -1;
    bool pty = false;
    QString address = QStringLiteral("03");
    QString archive;
    DeviceSimulator probe;
    QList<QPair<QString, QString>> files;
    QStringList faults;
    QString card = QStringLiteral("used");
    QByteArray state = "15";
    int busy = 0;
    QStringList users;
    QStringList codes;
    QString log;
    int changeAt = 0;
    while (!args.isEmpty()) {
        const QString a = args.takeFirst();
        if (a == QLatin1String("--pty")) {
            pty = true;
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
            address = v.rightJustified(2, QLatin1Char('0'));
        } else if (a == QLatin1String("--archive")) {
            archive = v;
        } else if (a == QLatin1String("--hourly") || a == QLatin1String("--events") ||
                   a == QLatin1String("--auth")) {
            files.append({a.mid(2), v});
        } else if (a == QLatin1String("--card")) {
            card = v;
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
            changeAt = v.toInt();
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
    if (tcpPort < 0 && !pty) {
        std::fputs(kUsage, stderr);
        return 64;
    }
    DeviceSimulator sim(address.toLatin1());
    if (!sim.setCard(card)) {
        std::fprintf(stderr, "k417-sim: unknown card %s\n%s", qPrintable(card), kUsage);
        return 64;
    }
    sim.setArchiveState(state);
    sim.setBusyAnswers(busy);
    sim.setChangeAt(changeAt);
    for (const QString& u : users) {
        const QStringList p = u.split(QLatin1Char(':'));
        const int level = p.size() > 2 ? p[2].toInt() : 1;
        if (p.size() < 2 || p.size() > 3 || p[0].isEmpty() || level < 1) {
            std::fprintf(stderr, "k417-sim: bad device user %s\n%s", qPrintable(u), kUsage);
            return 64;
        }
        sim.addUser(p[0].toLatin1(), p[1].toLatin1(), level);
    }
    for (const QString& c : codes) {
        const QStringList p = c.split(QLatin1Char(':'));
        if (p.size() != 2 || p[1].size() != 2) {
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
    if (::pipe(quitPipe) == 0) {
        struct sigaction act {};
        act.sa_handler = onQuitSignal;
        sigemptyset(&act.sa_mask);
        ::sigaction(SIGTERM, &act, nullptr);
        ::sigaction(SIGINT, &act, nullptr);
    }
    QTemporaryDir temp;
    if (archive.isEmpty()) {
        FixtureSpec spec;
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
        if (!server.listen(QHostAddress::LocalHost, quint16(tcpPort))) {
            std::fprintf(stderr, "k417-sim: cannot listen on port %d\n", tcpPort);
            return 69;
        }
        QObject::connect(&server, &QTcpServer::newConnection, [&] {
            while (QTcpSocket* s = server.nextPendingConnection()) {
                // Each client's requests gather in their own buffer.
                auto pending = std::make_shared<QByteArray>();
                QObject::connect(s, &QTcpSocket::readyRead, s, [s, &sim, pending] {
                    for (const QByteArray& a : sim.feed(*pending, s->readAll())) {
                        if (isDrop(a)) {
                            s->abort();
                            return;
                        }
                        s->write(a);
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
        termios raw{};
        ::tcgetattr(slave, &raw);
        ::cfmakeraw(&raw);
        ::tcsetattr(slave, TCSANOW, &raw);
        notifier = std::make_unique<QSocketNotifier>(master, QSocketNotifier::Read);
        auto pending = std::make_shared<QByteArray>();
        QObject::connect(notifier.get(), &QSocketNotifier::activated, [&, pending] {
            char buf[4096];
            const ssize_t n = ::read(master, buf, sizeof buf);
            if (n <= 0) {
                return;
            }
            for (const QByteArray& a : sim.feed(*pending, QByteArray(buf, int(n)))) {
                if (!isDrop(a) && !a.isEmpty()) {
                    ::write(master, a.constData(), size_t(a.size()));
                }
            }
        });
        std::printf("pty %s\n", name);
    }
    std::fflush(stdout);
    QSocketNotifier quit(quitPipe[0], QSocketNotifier::Read);
    QObject::connect(&quit, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    return app.exec();
}
