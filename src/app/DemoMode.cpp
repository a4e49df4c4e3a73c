/*
 * Sets up the demo in the order start keeps: it writes sample files under the program folder,
 * launches k417-sim on them, writes the plant pictures for address 03, and only then writes
 * ADMIN's transmission settings for that address. Each step fills error and stops the chain when
 * it fails. The simulator is started with --tcp 0, and the port it reports is read back from its
 * log into port_. configure and summary both rely on port_, so they are only meaningful after
 * startSimulator succeeded. The destructor ends a simulator that is still running, first with
 * terminate, then with kill.
 */
#include "DemoMode.h"

#include <sys/prctl.h>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <csignal>

#include "DemoPlant.h"
#include "SampleSet.h"
#include "shell/IniFile.h"
#include "shell/ProgramFolder.h"

namespace k417 {

DemoMode::DemoMode() = default;

// terminate gets 2 s to take effect. Only if the process is still alive after that is it killed,
// with another 2 s wait.
DemoMode::~DemoMode() {
    if (sim_ && sim_->state() != QProcess::NotRunning) {
        sim_->terminate();
        if (!sim_->waitForFinished(2000)) {
            sim_->kill();
            sim_->waitForFinished(2000);
        }
    }
}

bool DemoMode::start(const QString& home, QString& error) {
    home_ = home;
    const QString samples = QDir(home).filePath(QStringLiteral("samples"));
    // The samples must exist before the simulator starts, because its arguments name the archive
    // and log files in that folder.
    if (!SampleSet::write(samples, error)) {
        return false;
    }
    if (!startSimulator(samples, QDir(home).filePath(QStringLiteral("k417-sim.out")), error)) {
        return false;
    }
    QString message;
    if (DemoPlant::write(home, address(), message) == DemoPlant::Outcome::Failed) {
        error = message;
        return false;
    }
    // Last: the settings point at the simulator only when everything else is in place.
    return configure(error);
}

bool DemoMode::startSimulator(const QString& samples, const QString& log, QString& error) {
    // Installed beside the program; in a build folder, where the build put it.
    const QString beside =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("k417-sim"));
    const QString built = QStringLiteral(K417_BUILD_TOOLS "/k417-sim");
    // A k417-sim beside the executable wins. Otherwise the build tools path is tried, but the
    // error names only the path beside the program.
    const QString program = QFileInfo(beside).isExecutable() ? beside : built;
    if (!QFileInfo(program).isExecutable()) {
        error = QStringLiteral("the device simulator k417-sim is not beside the program (") +
                beside + QStringLiteral(")");
        return false;
    }
    // Its output goes to a file of the program folder: one that cannot be written is said
    // by its name, not as a fault of the simulator.
    QFile::remove(log);
    {
        // The log is removed and recreated empty before the process starts. The polling below then
        // sees only this run's output, and a folder that cannot be written is reported by the
        // log's path.
        QFile out(log);
        if (!out.open(QIODevice::WriteOnly)) {
            error = log + QStringLiteral(": ") + out.errorString();
            return false;
        }
    }
    const QDir dir(samples);
    sim_ = std::make_unique<QProcess>();
    sim_->setProgram(program);
    sim_->setArguments({QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--address"),
                        address(), QStringLiteral("--archive"),
                        dir.filePath(SampleSet::mainArchive()), QStringLiteral("--hourly"),
                        dir.filePath(SampleSet::hourlyArchive()), QStringLiteral("--events"),
                        dir.filePath(SampleSet::eventLog()), QStringLiteral("--auth"),
                        dir.filePath(SampleSet::authorizationLog())});
    // stdout and stderr both go into the log that the polling reads, and stdin is the null device.
    sim_->setProcessChannelMode(QProcess::MergedChannels);
    sim_->setStandardOutputFile(log);
    sim_->setStandardInputFile(QProcess::nullDevice());
    // Ends with the program, however the program ends.
    sim_->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    sim_->start();
    // On a failed start, sim_ is reset so that the destructor has no process to stop.
    if (!sim_->waitForStarted(5000)) {
        error = program + QStringLiteral(": ") + sim_->errorString();
        sim_.reset();
        return false;
    }
    // Its first line names the port it took.
    static const QRegularExpression listening(
        QStringLiteral("^listening on 127\\.0\\.0\\.1:(\\d+)"),
        QRegularExpression::MultilineOption);
    const QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired() && sim_->state() == QProcess::Running) {
        QFile out(log);
        if (out.open(QIODevice::ReadOnly)) {
            const QRegularExpressionMatch m = listening.match(QString::fromLatin1(out.read(4096)));
            if (m.hasMatch()) {
                port_ = m.captured(1).toInt();
                return true;
            }
        }
        QThread::msleep(50);
    }
    error = QStringLiteral("the device simulator did not start listening (see ") + log +
            QStringLiteral(")");
    return false;
}

bool DemoMode::configure(QString& error) {
    // Only the settings for the simulator are written here, after the simulator has reported its
    // port.
    IniFile ini(ProgramFolder::configFile());
    // [Program] stays first: the first section of the file is never offered as a device.
    if (!QFileInfo::exists(ini.path())) {
        ini.writeString(QStringLiteral("Program"), QStringLiteral("LastUser"),
                        QStringLiteral("ADMIN"));
    }
    // Only the keys that choose the simulator: the section's other settings stay.
    const QString section = QStringLiteral("ADMIN ") + address();
    ini.writeString(section, QStringLiteral("USTodcz"), QStringLiteral("TCP/IP"));
    ini.writeString(section, QStringLiteral("TCP/IP_adres"), QStringLiteral("127.0.0.1"));
    // port_ is the port the simulator reported, so the settings follow whatever port it took this
    // run.
    ini.writeInteger(section, QStringLiteral("TCP/IP_port"), port_);
    ini.writeInteger(section, QStringLiteral("TCP/IP_timeout"), 0);
    ini.writeInteger(section, QStringLiteral("RS_kontrolaCRC"), 1);
    QString why;
    // A failed save is reported as the settings file's path followed by the reason that save gave.
    if (!ini.save(&why)) {
        error = ini.path() + QStringLiteral(": ") + why;
        return false;
    }
    return true;
}

// Built from home_, port_ and address(), so it is only accurate after start has returned true.
QString DemoMode::summary() const {
    return QStringLiteral("K417-RP program folder: ") + home_ +
           QStringLiteral("\nSample files (all four kinds): ") +
           QDir(home_).filePath(QStringLiteral("samples")) +
           QStringLiteral("\nDevice simulator k417-sim: 127.0.0.1:") + QString::number(port_) +
           QStringLiteral(", device address ") + address() +
           QStringLiteral(" (\" Transmission... \", address ") + address() +
           QStringLiteral(
               ").\nLog in as ADMIN (the first password: README, \"The default "
               "administrator password\").\n");
}

}  // namespace k417
