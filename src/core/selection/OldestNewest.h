#pragma once

#include <QByteArray>
#include <QString>

namespace k417 {

struct SelectionSource;
class ArchiveFile;
class Progress;

// The eldest and the youngest record of the open archive and their line numbers.
class OldestNewest {
  public:
    enum class Status { Found, Empty, Corrupted, Unreadable };
    struct Result {
        Status status = Status::Empty;
        QByteArray oldestKey;
        QByteArray newestKey;
        qint64 oldestIndex = 0;  // from 1
        qint64 newestIndex = 0;
        qint64 headingLines = 0;
        qint64 oldestLine() const { return oldestIndex + headingLines; }
        qint64 newestLine() const { return newestIndex + headingLines; }
        // The device archive wrapped around (continuous mode): the newest record comes first.
        bool wrapped() const { return newestIndex < oldestIndex; }
        // "yyyy-mm-dd" and "hh:nn:ss" of a key.
        static QString date(const QByteArray& key);
        static QString time(const QByteArray& key);
    };

    static QString corruptedMessage() {
        return QStringLiteral("Archive file\ncontain corrupted data records.\n");
    }
    static QString corruptedCaption() { return QStringLiteral("CORRUPTED RECORDS!!!"); }

    static Result run(const SelectionSource& source, Progress& progress);
    // Stores the four texts in the file object, for the date-to-date panel.
    static void store(const Result& result, ArchiveFile& file);
};

}  // namespace k417
