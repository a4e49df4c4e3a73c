#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace k417 {

// "dane.dat" or "sumatory.dat": how other programs on the machine read the current values.
// The caption header, then the latest snapshot, one field a line; "STOP" when reading ends.
// Every version is written aside and renamed over the file, so a reader sees a whole old
// or a whole new file, never a half-written snapshot, and a shorter snapshot leaves no
// stale bytes behind it.
class ExchangeFile {
  public:
    explicit ExchangeFile(QString path) : path_(std::move(path)) {}

    const QString& path() const { return path_; }
    // The caption header: one line per item (CR LF). False with error() set.
    bool writeHeader(const QList<QByteArray>& items);
    // The header followed by the snapshot, one field a line.
    bool writeSnapshot(const QList<QByteArray>& fields);
    // "STOP" (no line end) in place of an existing file.
    bool writeStop();
    qint64 headerLength() const { return header_.size(); }
    const QString& error() const { return error_; }

    // Writes bytes aside and renames them over path in one step.
    static bool replace(const QString& path, const QByteArray& bytes, QString* why);

  private:
    QString path_;
    QByteArray header_;
    QString error_;
};

}  // namespace k417
