#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <vector>

#include "archive/FileStamp.h"

class QIODevice;

namespace k417 {

// Records gathered by a check, kept as their places in the source file (runs of evenly
// spaced records take one entry), so memory does not grow with the file. A save reads them
// from the source and writes each record followed by CR LF, in the order they were added.
class RecordList {
  public:
    enum class SaveResult { Saved, Refused, Failed, Changed };

    // The source file the records are in; its size and time of change are noted now, and a
    // save refuses when they differ (the file has changed since the check).
    void setSource(const QString& path);
    void clear();
    // size bytes at offset, the next record of the same size stride bytes further on.
    void append(qint64 offset, qint64 size, qint64 stride);
    qint64 count() const { return count_; }

    // The records' bytes as a save writes them (small lists and tests).
    QByteArray bytes() const;
    // The first n records (without their line ends), read from the source; fewer when it
    // cannot be read.
    QList<QByteArray> first(int n) const;

    // Writes heading then the records to target. Refused (nothing written) when target
    // is the source file itself, however it is spelt; Changed when the source is not what
    // was checked; Failed when reading or writing failed.
    SaveResult save(const QByteArray& heading, const QString& target, const QString& source,
                    QString* error = nullptr) const;

    static QString changedMessage(const QString& name) {
        return QStringLiteral("Data cannot be written to file, because file:\n") + name +
               QStringLiteral("\nhas been changed after the check.\nCheck data in file again.");
    }

  private:
    struct Run {
        qint64 offset;
        qint64 size;
        qint64 stride;
        qint64 count;
    };
    bool unchanged() const;
    bool writeRecords(QIODevice& out, QString* error) const;

    std::vector<Run> runs_;
    qint64 count_ = 0;
    QString source_;
    FileStamp sourceStamp_;
};

}  // namespace k417
