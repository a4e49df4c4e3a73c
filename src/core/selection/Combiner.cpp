/*
 * Merges two main archives through a private temporary folder. prepare() sorts the basic file into
 * work file 0, appends the attached file's records to it (all, or only those whose 17-character
 * key is later than the basic file's newest), then sorts work file 0 into work file 1. save()
 * copies work file 1 to the target. The work paths are handed to TempFiles::add when created and
 * to TempFiles::remove in cleanup(). failed() and unreadable() both call cleanup() and leave their
 * message in error_.
 */
#include "selection/Combiner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstring>

#include "archive/HeadingMessages.h"
#include "archive/RecordReader.h"
#include "archive/RecordTime.h"
#include "archive/SameFile.h"
#include "selection/CLSplik_dolacz.h"
#include "selection/TimeSort.h"
#include "shell/Progress.h"
#include "shell/ReasonFile.h"
#include "shell/SaveFile.h"
#include "shell/TempFiles.h"
#include "shell/WriteFailure.h"

namespace k417 {

Combiner::Combiner(const SelectionSource& basic, const CLSplik_dolacz& attached, bool all,
                   const QString& workFolder)
    : basic_(basic), attached_(attached), all_(all), folder_(workFolder), target_(basic.path) {}

Combiner::~Combiner() {
    cleanup();
}

QString Combiner::workFile(int n) const {
    // Before prepare() or after cleanup(), work_ is null, so every work path is empty.
    return work_ ? QDir(work_->path()).filePath(QStringLiteral("~temp_file_%1.~tmp").arg(n))
                 : QString();
}

bool Combiner::allowsTarget(const QString& target) const {
    // The target is refused when SameFile reports it as the attached file or its absolute path
    // matches. The basic file is accepted, since work file 1 already holds its records.
    return !SameFile::check(target, attached_.path) &&
           QFileInfo(target).absoluteFilePath() != QFileInfo(attached_.path).absoluteFilePath();
}

bool Combiner::sameLength() const {
    // An empty file on either side has no record length that could conflict, so any length passes.
    return attached_.recordCount == 0 || basic_.recordCount == 0 ||
           attached_.recordLength == basic_.recordLength;
}

bool Combiner::compatible() const {
    return attached_.formatCode == basic_.formatCode;
}

void Combiner::cleanup() {
    if (work_) {
        for (const QString& path : {workFile(0), workFile(1), work_->path()}) {
            TempFiles::remove(QFile::encodeName(path));
        }
    }
    work_.reset();  // the folder goes with both work files
}

Combiner::Step Combiner::failed(const QString& reason) {
    cleanup();
    error_ = WriteFailure::message(target_, reason);
    return Step::Failed;
}

Combiner::Step Combiner::unreadable(const QString& file) {
    cleanup();
    error_ = HeadingMessages::message(FileKind::Main, 1) + QStringLiteral("\n") +
             QFileInfo(file).fileName();
    return Step::Failed;
}

Combiner::Step Combiner::prepare(Progress& progress) {
    appended_ = 0;
    error_.clear();
    // prepare() may run again; a previous run's folder is dropped before the new one is made.
    cleanup();
    // QTemporaryDir fills the trailing XXXXXX with unique characters, so separate runs get
    // separate folders inside folder_.
    work_ =
        std::make_unique<QTemporaryDir>(QDir(folder_).filePath(QStringLiteral(".combine-XXXXXX")));
    if (!work_->isValid()) {
        const QString reason = work_->errorString();
        // The reason is taken before reset(), because the object that holds it is destroyed by
        // reset().
        work_.reset();
        return failed(reason);
    }
    // A signal that ends the program takes the work files and their folder with it.
    for (const QString& path : {workFile(0), workFile(1), work_->path()}) {
        TempFiles::add(QFile::encodeName(path));
    }
    // Step 1: the basic file sorted into work file 0.
    QByteArray newest;
    // newest receives the basic file's newest key, which step 2 compares against.
    const SelectionResult sorted = TimeSort::run(
        basic_, workFile(0), progress, &newest,
        QStringLiteral("Step 1 of 3. Sorting archive basic file in progress. Wait..."),
        QStringLiteral("Step 1 of 3. Sorting archive basic file in progress. Wait..."));
    if (sorted.status == SelectionResult::Status::Corrupted) {
        cleanup();
        return Step::Corrupted;
    }
    // Writing the heading here keeps step 3's dataStart = heading.size() true even with no sorted
    // records.
    if (sorted.status == SelectionResult::Status::NothingFound) {
        // An empty basic file: work file 0 holds the heading alone.
        ReasonFile empty(workFile(0));
        if (!empty.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
            empty.write(basic_.heading) != basic_.heading.size() || !empty.flush()) {
            return failed(empty.errorString());
        }
    } else if (sorted.status == SelectionResult::Status::Unreadable) {
        return unreadable(basic_.path);
    } else if (!sorted.written()) {
        return failed(sorted.error);
    }

    // Step 2: all, or only the newer, records of the attached file appended.
    progress.setStatus(QStringLiteral("Step 2 of 3. Combining archive files in progress. Wait..."),
                       Progress::Tone::Working);
    progress.setRange(attached_.recordCount);
    progress.setValue(0);
    ReasonFile work(workFile(0));
    RecordReader reader(attached_.path, attached_.dataStart, attached_.recordLength,
                        attached_.recordCount);
    if (!work.open(QIODevice::Append | QIODevice::Unbuffered)) {
        return failed(work.errorString());
    }
    // The reader is opened only when there are records; with none, the loop below does not run.
    if (attached_.recordCount > 0 && !reader.open()) {
        return unreadable(attached_.path);
    }
    const qint64 before = work.size();
    QByteArray buffer;
    RecordTime t;
    const qint64 length = attached_.recordLength;
    // next() returns null at the end or on a read failure; the index check after the loop tells
    // the two apart.
    while (const char* record = attached_.recordCount > 0 ? reader.next() : nullptr) {
        // Each record must be at least 17 bytes, whole, and parse as a time in its first 17
        // characters. One bad attached record stops the whole combine.
        if (length < 17 || !RecordReader::whole(record, length) || !t.parse(record, 17)) {
            work.close();
            cleanup();
            progress.setValue(0);
            progress.setStatus(
                QStringLiteral("Operation stopped. Selected file contain corrupted records."),
                Progress::Tone::Failed);
            return Step::AttachedCorrupted;
        }
        // memcmp compares the 17-byte keys as text, and only a strictly later key is taken. A
        // record equal to the basic file's newest is dropped unless all_ is set or the basic file
        // had no newest key.
        if (all_ || newest.isEmpty() || std::memcmp(record, newest.constData(), 17) > 0) {
            buffer.append(record, length);
            ++appended_;
            // The buffer is written out once it grows past 1 MiB, so memory stays bounded for
            // large files.
            if (buffer.size() > (1 << 20)) {
                if (work.write(buffer) != buffer.size()) {
                    return failed(work.errorString());
                }
                buffer.clear();
            }
        }
        // Progress is updated and events pumped only every 4096 records.
        if (reader.index() % 4096 == 0) {
            progress.setValue(reader.index());
            progress.pump();
        }
    }
    if (reader.index() != attached_.recordCount) {
        return unreadable(attached_.path);  // the file ended or failed before its last record
    }
    if (work.write(buffer) != buffer.size() || !work.flush()) {
        return failed(work.errorString());
    }
    work.close();
    // Every appended record must be in the work file before it is sorted again.
    if (work.error() != QFileDevice::NoError ||
        QFileInfo(workFile(0)).size() != before + appended_ * length) {
        return failed(work.error() != QFileDevice::NoError
                          ? work.errorString()
                          : QStringLiteral("The work file is shorter than its records."));
    }
    // With nothing appended, step 3 is skipped and the work files are dropped.
    if (appended_ == 0) {
        cleanup();
        progress.setStatus(nothingToAddText(), Progress::Tone::Done);
        return Step::NothingToAdd;
    }

    // Step 3: work file 0 sorted into work file 1.
    SelectionSource merged = basic_;
    merged.path = workFile(0);
    merged.dataStart = basic_.heading.size();
    // A basic file without records may carry no usable length, so the attached file's length is
    // used instead.
    merged.recordLength = basic_.recordCount > 0 ? basic_.recordLength : attached_.recordLength;
    // After NothingFound, sorted.count is not counted, because step 1 wrote no records.
    merged.recordCount = (sorted.written() ? sorted.count : 0) + appended_;
    const SelectionResult final = TimeSort::run(
        merged, workFile(1), progress, nullptr,
        QStringLiteral("Step 3 of 3. Sorting and writing new archive file in progress. Wait..."),
        QStringLiteral("Step 3 of 3. Sorting and writing new archive file in progress. Wait..."));
    if (final.status == SelectionResult::Status::Corrupted) {
        cleanup();
        return Step::Corrupted;
    }
    if (!final.written()) {
        return failed(final.error);
    }
    // The sort must return every record, and the file must be exactly heading plus count times
    // length.
    if (final.count != merged.recordCount ||
        QFileInfo(workFile(1)).size() !=
            merged.dataStart + merged.recordCount * merged.recordLength) {
        return failed(QStringLiteral("The work file is shorter than its records."));
    }
    return Step::Done;
}

bool Combiner::save(const QString& target, Progress& progress, QString* error) {
    // The file is only constructed here; it is opened after the target has been checked.
    QFile in(workFile(1));
    if (!allowsTarget(target)) {
        if (error) {
            *error = QStringLiteral("This is the file being attached.");
        }
        return false;
    }
    SaveFile out(target);
    if (!in.open(QIODevice::ReadOnly)) {
        if (error) {
            *error = in.errorString();
        }
        return false;
    }
    if (!out.open()) {
        if (error) {
            *error = out.errorString();
        }
        return false;
    }
    progress.setRange(in.size());
    qint64 copied = 0;
    bool written = true;
    QByteArray block;
    // Copies in 1 MiB blocks until read() returns nothing, which happens both at the end and on a
    // read error.
    while (!(block = in.read(1 << 20)).isEmpty()) {
        if (out.write(block) != block.size()) {
            written = false;
            break;
        }
        copied += block.size();
        progress.setValue(copied);
        progress.pump();
    }
    // Commit is tried only when every block was written in full, the byte count matches the file
    // size and there was no read error.
    const bool readAll = written && copied == in.size() && in.error() == QFileDevice::NoError;
    const bool ok = readAll && out.commit();
    if (!ok && error) {
        *error = !written || readAll ? out.errorString() : in.errorString();
    }
    if (!readAll) {
        out.cancelWriting();
    }
    // The work files are removed only after a successful copy, so save() can be tried again with
    // another target.
    if (ok) {
        cleanup();
        progress.setStatus(QStringLiteral("Combining archive files finished. Saved ") +
                               QString::number(appended_) + QStringLiteral(" new data records."),
                           Progress::Tone::Done);
    }
    return ok;
}

}  // namespace k417
