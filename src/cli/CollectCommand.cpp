#include "CollectCommand.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "CliCommands.h"
#include "CliOptions.h"
#include "CliProgress.h"
#include "LinkCommands.h"
#include "archive/ArchiveFile.h"
#include "archive/FileKindProbe.h"
#include "archive/HeadingMessages.h"
#include "archive/RecordTime.h"
#include "link/ArchiveRead.h"
#include "link/CardFileRead.h"
#include "selection/CLSplik_dolacz.h"
#include "selection/Combiner.h"
#include "selection/OldestNewest.h"
#include "selection/SelectionSource.h"
#include "selection/TimeSort.h"
#include "shell/WriteFailure.h"

namespace k417 {

namespace {

double secondsOf(const QByteArray& key) {
    RecordTime t;
    return t.parse(key) ? t.sinceEpoch() : -1;
}

}  // namespace

int CollectCommand::run(const QStringList& linkOptions, const QStringList& args) {
    CliOptions a;
    if (!a.parse(args, {}, {"--into"}) || !a.positional.isEmpty() || a.value("--into").isEmpty()) {
        return CliCommands::usage("collect --into FILE");
    }
    const QString target = QFileInfo(a.value("--into")).absoluteFilePath();
    // One collection of a file at a time; a lock left by a process that is gone is taken over.
    QLockFile lock(target + QStringLiteral(".lock"));
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0)) {
        CliOptions::err(QStringLiteral("Another collection of ") + target +
                        QStringLiteral(" is running."));
        return kBusy;
    }
    QString problem;
    auto link = LinkCommands::makeLink(linkOptions, problem);
    if (!link) {
        return CliCommands::usage(qPrintable(problem));
    }
    // Where the file stands: its newest record, or nothing yet.
    const bool exists = QFileInfo::exists(target);
    std::unique_ptr<ArchiveFile> file;
    SelectionSource basic;
    QByteArray newest;
    CliProgress::stopOnInterrupt();
    CliProgress progress;
    if (exists) {
        int code = 0;
        file = FileKindProbe::open(FileKind::Main, target, code);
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
    const ArchiveRead::Info info = ArchiveRead::info(*link, progress);
    if (const int status = LinkCommands::archiveInfoStatus(info)) {
        return status;
    }
    const QByteArray youngest = info.youngestDate + ';' + info.youngestTime;
    const QByteArray begin = newest.isEmpty() ? info.eldestDate + ';' + info.eldestTime : newest;
    if (!newest.isEmpty() && secondsOf(youngest) <= secondsOf(newest)) {
        CliOptions::out(QStringLiteral("records added: 0\n"));
        return 0;
    }
    // The device's records from the file's newest (or the eldest) to the youngest, aside.
    const QString aside = target + QStringLiteral(".collect~");
    QFile read(aside);
    ArchiveRead::Result r =
        ArchiveRead::read(*link, begin, youngest, info.recordLength, read, progress);
    r.closeFile(read);
    if (r.status != ArchiveRead::Status::Completed) {
        QFile::remove(aside);  // the file stays exactly as it was
        return LinkCommands::finishRead(r, aside, QString());
    }
    qint64 added = 0;
    if (!exists) {
        if (r.records == 0) {
            QFile::remove(aside);
            CliOptions::out(QStringLiteral("records added: 0\n"));
            return 0;
        }
        if (!QFile::rename(aside, target)) {
            QFile::remove(aside);
            CliOptions::err(WriteFailure::message(target, read.errorString()));
            return CliCommands::kWriteFailed;
        }
        added = r.records;
    } else {
        // Only records newer than the file's newest join it, as combining does; the combined
        // file replaces the old one in one step.
        CLSplik_dolacz attached(aside);
        if (attached.ReadHeading() != 0) {
            QFile::remove(aside);
            CliOptions::err(CardFileRead::invalidMessage());
            return CliCommands::kCorrupted;
        }
        // Work files of its own: another collection or a combine in the program folder may
        // run meanwhile.
        QTemporaryDir work(QFileInfo(target).absolutePath() + QStringLiteral("/.collect-XXXXXX"));
        if (!work.isValid()) {
            QFile::remove(aside);
            CliOptions::err(WriteFailure::message(target, work.errorString()));
            return CliCommands::kWriteFailed;
        }
        Combiner combiner(basic, attached, false, work.path());
        if (!combiner.sameLength()) {
            QFile::remove(aside);
            CliOptions::err(Combiner::lengthMessage());
            return CliCommands::kUsage;
        }
        const Combiner::Step step = combiner.prepare(progress);
        QString error;
        if (step == Combiner::Step::Done && !combiner.save(target, progress, &error)) {
            combiner.cleanup();
            QFile::remove(aside);
            CliOptions::err(WriteFailure::message(target, error));
            return CliCommands::kWriteFailed;
        }
        QFile::remove(aside);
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
    return 0;
}

}  // namespace k417
