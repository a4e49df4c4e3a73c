#include "CollectCommand.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <sys/stat.h>

#include "CliCommands.h"
#include "CliOptions.h"
#include "CliProgress.h"
#include "DeviceCommand.h"
#include "LinkCommands.h"
#include "archive/ArchiveFile.h"
#include "archive/CLSplik.h"
#include "archive/CodeLetters.h"
#include "archive/FileKindProbe.h"
#include "archive/HeadingMessages.h"
#include "archive/RecordTime.h"
#include "archive/SoundRecords.h"
#include "link/ArchiveRead.h"
#include "link/CardFileRead.h"
#include "selection/CLSplik_dolacz.h"
#include "selection/Combiner.h"
#include "selection/OldestNewest.h"
#include "selection/SelectionSource.h"
#include "selection/TimeSort.h"
#include "shell/AsideFile.h"
#include "shell/WriteFailure.h"

namespace k417 {

namespace {

double secondsOf(const QByteArray& key) {
    RecordTime t;
    return t.parse(key) ? t.sinceEpoch() : -1;
}

QString canonicalTarget(const QString& given) {
    QFileInfo info(given);
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty()) {
        return canonical;
    }
    // A symlink to a file not made yet: the file it will be (a chain has a bound).
    for (int hops = 0; hops < 40 && info.isSymLink(); ++hops) {
        info = QFileInfo(info.symLinkTarget());
    }
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? info.absoluteFilePath() : folder + QLatin1Char('/') + info.fileName();
}

// A lock file that tells no process and was not written just now (a date in the future says
// nothing of when it was written).
bool unreadableLock(const QLockFile& lock, const QString& path) {
    qint64 pid = 0;
    QString host, app;
    const QDateTime written = QFileInfo(path).lastModified();
    return !lock.getLockInfo(&pid, &host, &app) && written.isValid() &&
           std::abs(written.secsTo(QDateTime::currentDateTime())) >= 10;
}

// Something at the lock's name that is not a regular file (a pipe, which would hang the
// lock's reading, a folder, a symlink): never a lock of ours, never taken over.
bool notALockFile(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISREG(st.st_mode);
}

void printRefused(qint64 refused) {
    if (refused > 0) {
        CliOptions::out(
            QStringLiteral("records refused: %1 (a wrong code word or length)\n").arg(refused));
    }
}

}  // namespace

int CollectCommand::run(const QStringList& linkOptions, const QStringList& args) {
    CliOptions a;
    if (!a.parse(args, {}, {"--into"}) || !a.positional.isEmpty() || a.value("--into").isEmpty()) {
        return CliCommands::usage("collect --into FILE");
    }
    // The file itself, however it is spelt (a symlink, "./", another folder name): the lock
    // and the result belong to it.
    const QString target = canonicalTarget(a.value("--into"));
    // One collection of a file at a time; a lock left by a process that is gone is taken over.
    const QString lockPath = target + QStringLiteral(".lock");
    if (notALockFile(lockPath)) {
        CliOptions::err(QStringLiteral("The lock of ") + target + QStringLiteral(" (") + lockPath +
                        QStringLiteral(") is not a regular file: remove it, then collect again."));
        return CliCommands::kWriteFailed;
    }
    QLockFile lock(lockPath);
    lock.setStaleLockTime(0);
    errno = 0;
    bool locked = lock.tryLock(0);
    if (!locked && lock.error() == QLockFile::LockFailedError && unreadableLock(lock, lockPath)) {
        // A lock that names no process (cut short by a crash or a full disk) would hold every
        // later collection off for good.
        lock.removeStaleLockFile();
        errno = 0;
        locked = lock.tryLock(0);
    }
    if (!locked) {
        if (lock.error() == QLockFile::LockFailedError) {
            CliOptions::err(QStringLiteral("Another collection of ") + target +
                            QStringLiteral(" is running (its lock: ") + lockPath +
                            QStringLiteral(")."));
            return kBusy;
        }
        // A lock that cannot be written (a full disk, a file-size limit, no right to write).
        const int why = errno;
        CliOptions::err(
            WriteFailure::message(target + QStringLiteral(".lock"),
                                  why != 0 ? QString::fromLocal8Bit(std::strerror(why))
                                           : QStringLiteral("The lock file cannot be written.")));
        return CliCommands::kWriteFailed;
    }
    DeviceCommand device;
    if (const int status = device.start(linkOptions)) {
        return status;
    }
    CliProgress& progress = device.progress();
    // The letters the file and the device's records are checked with, for the whole run.
    const CodeAlphabet letters = CodeLetters::load();
    // Where the file stands: its newest record, or nothing yet.
    const bool exists = QFileInfo::exists(target);
    std::unique_ptr<ArchiveFile> file;
    SelectionSource basic;
    QByteArray newest;
    if (exists) {
        int code = 0;
        file = FileKindProbe::open(FileKind::Main, target, letters, code);
        if (code != 0) {
            CliOptions::err(HeadingMessages::message(FileKind::Main, code));
            return code;
        }
        SelectionSource::from(*file, basic);
        const OldestNewest::Result found = OldestNewest::run(basic, progress);
        if (found.status == OldestNewest::Status::Corrupted ||
            found.status == OldestNewest::Status::Unreadable) {
            CliOptions::err(OldestNewest::corruptedMessage());
            return CliCommands::kCorrupted;
        }
        newest = found.newestKey;
    }
    const ArchiveRead::Info info = ArchiveRead::info(device.link(), progress);
    if (const int status = LinkCommands::archiveInfoStatus(info)) {
        return status;
    }
    const QByteArray youngest = info.youngestDate + ';' + info.youngestTime;
    const QByteArray begin = newest.isEmpty() ? info.eldestDate + ';' + info.eldestTime : newest;
    if (secondsOf(youngest) < 0 || secondsOf(begin) < 0) {
        // Dates that are no dates: nothing can be said of what is new, and "0 added" would
        // hide it.
        CliOptions::err(CardFileRead::invalidMessage());
        return CliCommands::kCorrupted;
    }
    if (!newest.isEmpty() && secondsOf(youngest) <= secondsOf(newest)) {
        CliOptions::out(QStringLiteral("records added: 0\n"));
        return 0;
    }
    // The device's records from the file's newest (or the eldest) to the youngest, beside
    // the file under a name of this run's own; the file stays exactly as it was unless the
    // whole collection succeeds.
    DeviceReadFile read(target, DeviceReadFile::Ending::Held);
    const auto run = device.intoFile(read, ArchiveRead::portStatus(), [&](QIODevice& file) {
        return ArchiveRead::read(device.link(), begin, youngest, info.recordLength, file, progress,
                                 {}, youngest);
    });
    if (run.stage != DeviceFileRun::Stage::Read ||
        run.result.status != ArchiveRead::Status::Completed) {
        return DeviceCommand::told(run, run.result, target, QString());
    }
    // Only sound records go on: one that fails its code word or its length is refused.
    CLSplik heading(read.workPath(), letters);
    if (heading.ReadHeading() != 0) {
        CliOptions::err(CardFileRead::invalidMessage());
        return CliCommands::kCorrupted;
    }
    AsideFile sound(target);
    if (!sound.open()) {
        CliOptions::err(WriteFailure::message(target, sound.errorString()));
        return CliCommands::kWriteFailed;
    }
    // The device tells the record length without its CR LF.
    const qint64 length =
        exists && basic.recordCount > 0 ? basic.recordLength : qint64(info.recordLength) + 2;
    // Checked against the code word base of the file they join.
    const SoundRecords::Result kept =
        SoundRecords::copy(read.workPath(), heading.dataStart, length,
                           exists ? file->crc1 : heading.crc1, letters, sound.device());
    read.cancel();
    if (!kept.ok) {
        CliOptions::err(WriteFailure::message(target, kept.error));
        return CliCommands::kWriteFailed;
    }
    qint64 added = 0;
    if (!exists) {
        if (kept.kept == 0) {
            sound.cancel();
            CliOptions::out(QStringLiteral("records added: 0\n"));
            printRefused(kept.refused);
            return 0;
        }
        if (!sound.commit()) {
            CliOptions::err(WriteFailure::message(target, sound.errorString()));
            return CliCommands::kWriteFailed;
        }
        added = kept.kept;
    } else {
        // Only records newer than the file's newest join it, as combining does; the combined
        // file replaces the old one in one step.
        CLSplik_dolacz attached(sound.workPath());
        if (attached.ReadHeading() != 0) {
            CliOptions::err(CardFileRead::invalidMessage());
            return CliCommands::kCorrupted;
        }
        // Work files of its own: another collection or a combine in the program folder may
        // run meanwhile.
        Combiner combiner(basic, attached, false, QFileInfo(target).absolutePath());
        combiner.setTarget(target);
        if (!combiner.sameLength()) {
            CliOptions::err(Combiner::lengthMessage());
            return CliCommands::kUsage;
        }
        const Combiner::Step step = combiner.prepare(progress);
        QString error;
        if (step == Combiner::Step::Done && !combiner.save(target, progress, &error)) {
            combiner.cleanup();
            CliOptions::err(WriteFailure::message(target, error));
            return CliCommands::kWriteFailed;
        }
        switch (step) {
            case Combiner::Step::Done:
                added = combiner.appended();
                break;
            case Combiner::Step::NothingToAdd:
                break;
            case Combiner::Step::Corrupted:
            case Combiner::Step::AttachedCorrupted:
                CliOptions::err(TimeSort::corruptedMessage());
                return CliCommands::kCorrupted;
            case Combiner::Step::Failed:
                CliOptions::err(combiner.error());
                return CliCommands::kWriteFailed;
        }
    }
    // The records added lie after the file's newest (or from the eldest) up to the youngest.
    CliOptions::out(newest.isEmpty()
                        ? QStringLiteral("records added: %1, from %2 to %3\n")
                              .arg(added)
                              .arg(QString::fromLatin1(begin), QString::fromLatin1(youngest))
                        : QStringLiteral("records added: %1, after %2 up to %3\n")
                              .arg(added)
                              .arg(QString::fromLatin1(newest), QString::fromLatin1(youngest)));
    printRefused(kept.refused);
    return 0;
}

}  // namespace k417
