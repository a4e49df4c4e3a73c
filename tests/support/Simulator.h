#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace k417::test {

// k417-sim on loopback (or a pseudo-terminal), stopped when the test ends.
class Simulator {
  public:
    explicit Simulator(const QStringList& args) {
        process_.start(QStringLiteral(K417_SIM), args);
        process_.waitForStarted();
        process_.waitForReadyRead(5000);
        const QString line = QString::fromLatin1(process_.readLine()).trimmed();
        const auto tcp = QRegularExpression("listening on 127\\.0\\.0\\.1:(\\d+)").match(line);
        if (tcp.hasMatch()) {
            port = tcp.captured(1);
        }
        if (line.startsWith("pty ")) {
            pty = line.mid(4);
        }
    }
    // SIGTERM: the simulator removes its temporary folder as it ends.
    ~Simulator() {
        process_.terminate();
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished();
        }
    }
    QString port;
    QString pty;

  private:
    QProcess process_;
};

}  // namespace k417::test
