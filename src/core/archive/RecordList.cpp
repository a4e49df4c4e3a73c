/*
 * Stores record positions as runs and reads the records back from the source file only when they
 * are needed. append folds a record into the last run when it has the same size and stride and
 * starts where that run's next record would. writeRecords walks the runs, reads about a megabyte
 * of records per seek and writes CR LF after each record. bytes and save both go through
 * writeRecords. save first refuses a target that is the source and checks the stamp taken in
 * setSource, then writes through a SaveFile that is committed only once every record has been
 * written.
 */
#include "archive/RecordList.h"

#include <QBuffer>
#include <QFile>
#include "shell/SaveFile.h"

#include "archive/RegularFile.h"
#include "archive/SameFile.h"

namespace k417 {

namespace {

// Roughly the bytes read per seek in writeRecords: each run is read in groups of kBlock / stride
// records.
constexpr qint64 kBlock = 1 << 20;

}  // namespace

void RecordList::setSource(const QString& path) {
    source_ = path;
    sourceStamp_ = FileStamp::of(path);
}

void RecordList::clear() {
    runs_.clear();
    count_ = 0;
}

void RecordList::append(qint64 offset, qint64 size, qint64 stride) {
    if (!runs_.empty()) {
        Run& last = runs_.back();
        // Example: records at 100, 130 and 160, each of size 28 and stride 30, become one run
        // {100, 28, 30, 3}. A record at 200 starts a new run, because the next place in that run
        // is 100 + 3 * 30 = 190.
        if (last.size == size && last.stride == stride &&
            last.offset + last.count * last.stride == offset) {
            ++last.count;
            ++count_;
            return;
        }
    }
    runs_.push_back({offset, size, stride, 1});
    ++count_;
}

bool RecordList::unchanged() const {
    return sourceStamp_.matches(source_);
}

bool RecordList::writeRecords(QIODevice& out, QString* error) const {
    QFile in(source_);
    // An empty list never opens the source, so it writes nothing and succeeds even when the source
    // is gone.
    if (count_ > 0 && !RegularFile::open(in)) {
        if (error) {
            *error = in.errorString();
        }
        return false;
    }
    QByteArray block;
    QByteArray text;
    for (const Run& run : runs_) {
        // Whole blocks of records at a time, never one read per record.
        const qint64 perBlock = qMax<qint64>(1, kBlock / qMax<qint64>(1, run.stride));
        for (qint64 done = 0; done < run.count;) {
            const qint64 n = qMin(perBlock, run.count - done);
            // The read covers n strides but only run.size bytes of the last record, so it never
            // asks for bytes past the final record. With stride 30, size 28 and n 3, span is 88.
            const qint64 span = (n - 1) * run.stride + run.size;
            if (!in.seek(run.offset + done * run.stride) ||
                (block = in.read(span)).size() != span) {
                if (error) {
                    *error = in.errorString();
                }
                return false;
            }
            text.clear();
            for (qint64 i = 0; i < n; ++i) {
                text.append(block.constData() + i * run.stride, run.size);
                text.append("\r\n", 2);
            }
            if (out.write(text) != text.size()) {
                if (error) {
                    *error = out.errorString();
                }
                return false;
            }
            done += n;
        }
    }
    return true;
}

QList<QByteArray> RecordList::first(int n) const {
    QList<QByteArray> out;
    QFile in(source_);
    if (n <= 0 || count_ == 0 || !RegularFile::open(in)) {
        return out;
    }
    for (const Run& run : runs_) {
        for (qint64 i = 0; i < run.count && out.size() < n; ++i) {
            QByteArray record;
            if (!in.seek(run.offset + i * run.stride) ||
                (record = in.read(run.size)).size() != run.size) {
                return out;
            }
            out.append(record);
        }
        if (out.size() >= n) {
            break;
        }
    }
    return out;
}

QByteArray RecordList::bytes() const {
    QByteArray data;
    QBuffer out(&data);
    out.open(QIODevice::WriteOnly);
    // With no error pointer, a failed read shows only as an empty result.
    if (!writeRecords(out, nullptr)) {
        data.clear();  // the source could not be read: no partial list
    }
    return data;
}

RecordList::SaveResult RecordList::save(const QByteArray& heading, const QString& target,
                                        const QString& source, QString* error) const {
    // Checked before anything is opened, so a refusal leaves the target untouched.
    if (target == source || SameFile::check(target, source)) {
        return SaveResult::Refused;
    }
    // An empty list reads nothing from the source, so its stamp is not checked.
    if (count_ > 0 && !unchanged()) {
        return SaveResult::Changed;
    }
    // Written aside and renamed over the target, so a failed write leaves the old file.
    SaveFile out(target);
    if (!out.open() || out.write(heading) != heading.size()) {
        if (error) {
            *error = out.errorString();
        }
        return SaveResult::Failed;
    }
    if (!writeRecords(out, error)) {
        // Drops the partial file that was written aside; the target keeps its old content.
        out.cancelWriting();
        return SaveResult::Failed;
    }
    if (!out.commit()) {
        if (error) {
            *error = out.errorString();
        }
        return SaveResult::Failed;
    }
    return SaveResult::Saved;
}

}  // namespace k417
