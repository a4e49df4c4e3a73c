/*
 * Runs a selection function over every record of the source archive and manages the output file
 * and progress around it. run opens the output, reads records through RecordReader, hands each
 * record to visit, calls finish, and commits only when at least one record was written. Every
 * other ending discards the output and reports through fail. The frame holds references to the
 * source and progress, so both must outlive it.
 */
#pragma once

#include <QString>

#include "archive/RecordReader.h"
#include "selection/SelectionOutput.h"
#include "selection/SelectionResult.h"
#include "selection/SelectionSource.h"
#include "shell/Progress.h"

namespace k417 {

// The frame every writing selection function shares: refuse to write over the input, write
// the source heading, hand each record to the function, and keep the output only when it
// holds a record. The status texts and colours go to the progress.
class SelectionFrame {
  public:
    // Progress is updated and events are pumped at records 4096, 8192 and so on.
    static constexpr qint64 kReportEvery = 4096;

    SelectionFrame(const SelectionSource& source, Progress& progress, QString working, QString done)
        : source_(source),
          progress_(progress),
          working_(std::move(working)),
          done_(std::move(done)) {}

    static QString refusalMessage(const QString& name) {
        return QStringLiteral("Data cannot be written to file:\n") + name +
               QStringLiteral("\nbecause this is file, from which\ndata will be read.");
    }
    static QString nothingFoundMessage() {
        return QStringLiteral(
            "No records with data were found,\nwhich fulfil criteria\nused function.");
    }
    // An archive without records: nothing to select from.
    static QString noRecordsMessage() {
        return QStringLiteral("Selected data file\ncontains no data records.");
    }
    static QString corruptedStatus() {
        return QStringLiteral("Operation stopped. File contain corrupted records.");
    }

    // visit(record, output) returns false when the record is corrupted (the run stops);
    // finish(output) runs after the last record (periods still open write their record).
    template <typename Visit, typename Finish>
    SelectionResult run(const QString& target, Visit visit, Finish finish) {
        SelectionResult result;
        SelectionOutput out;
        // A refused or unopenable target returns at once, before any progress status is set.
        result.status = out.open(target, source_.path, source_.heading);
        if (result.status != SelectionResult::Status::Written) {
            result.error = out.error();
            return result;
        }
        progress_.setRange(source_.recordCount);
        progress_.setValue(0);
        progress_.setStatus(working_, Progress::Tone::Working);
        RecordReader reader(source_.path, source_.dataStart, source_.recordLength,
                            source_.recordCount);
        // With no records, the reader is never opened or read: the loop condition yields nullptr
        // and control goes straight to finish.
        if (source_.recordCount > 0 && !reader.open()) {
            out.discard();
            return fail(result, SelectionResult::Status::Unreadable, QString());
        }
        while (const char* record = source_.recordCount > 0 ? reader.next() : nullptr) {
            // A record shorter than recordLength is treated as corrupted, the same as one that
            // visit rejects.
            if (!RecordReader::whole(record, source_.recordLength) || !visit(record, out)) {
                out.discard();
                return fail(result, SelectionResult::Status::Corrupted, corruptedStatus());
            }
            if (reader.index() % kReportEvery == 0) {
                progress_.setValue(reader.index());
                progress_.pump();
            }
        }
        // If reading ended before recordCount records, the run is unreadable and the reader's
        // short-read reason becomes the error.
        if (!reader.complete()) {
            out.discard();
            result.error = RecordReader::shortReadReason();
            return fail(result, SelectionResult::Status::Unreadable, QString());
        }
        // finish runs before counting, so records it writes, such as still-open periods, are
        // counted.
        finish(out);
        result.count = out.records();
        // An empty result leaves no file and uses the idle tone rather than the failed tone.
        if (result.count == 0) {
            out.discard();
            return fail(result, SelectionResult::Status::NothingFound, QString(),
                        Progress::Tone::Idle);
        }
        if (!out.commit()) {
            result.error = out.error();
            return fail(result, SelectionResult::Status::WriteFailed, QString());
        }
        progress_.setValue(source_.recordCount);
        progress_.setStatus(done_, Progress::Tone::Done);
        result.status = SelectionResult::Status::Written;
        return result;
    }

    template <typename Visit>
    SelectionResult run(const QString& target, Visit visit) {
        return run(target, visit, [](SelectionOutput&) {});
    }

  private:
    // Each failed ending resets progress to 0, while the count and error already set in the result
    // are kept.
    SelectionResult fail(SelectionResult result, SelectionResult::Status status,
                         const QString& text, Progress::Tone tone = Progress::Tone::Failed) {
        result.status = status;
        progress_.setValue(0);
        progress_.setStatus(text, tone);
        return result;
    }

    const SelectionSource& source_;
    Progress& progress_;
    QString working_;
    QString done_;
};

}  // namespace k417
