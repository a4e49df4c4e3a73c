#pragma once

#include <QList>
#include <QString>

namespace k417 {

class ArchiveFile;
class Progress;

// Archives and logs as CSV for other programs: UTF-8, one header row, ISO 8601 times with
// four-digit years, values as plain numbers with "." (a marker such as "83a5", "------" or
// "**" goes to the value's flag column), the status letter and record number kept, fields
// quoted as RFC 4180 says, and a last column "valid": 1 when the record's code word is right,
// 0 when not. Records are streamed: memory does not grow with the file.
class CsvExport {
  public:
    struct Options {
        bool ranged = false;
        double from = 0;  // seconds since 1970 of the device's clock, both ends included
        double to = 0;
        QList<int> values;      // archive values to export (indices of valueNames); empty: all
        bool withData = false;  // archives: only records whose status letter carries data
        // Only records whose code word is right, and (archives) whose status carries data.
        bool validOnly = false;
    };
    enum class Result { Written, NoRecords, ReadFailed, WriteFailed };

    // Writes aside and puts the file in place only when it was written whole; error gets
    // the system's reason.
    // rows, when given, gets the number of records written.
    static Result write(const ArchiveFile& file, const Options& options, const QString& target,
                        QString& error, Progress& progress, qint64* rows = nullptr);

    // One CSV field, quoted when it holds a comma, a quote or a line end.
    static QByteArray field(const QByteArray& utf8);
    // "yy-mm-dd" and "hh:nn:ss" as "20yy-mm-ddThh:nn:ss"; empty when they are no time.
    static QByteArray isoTime(const QByteArray& date, const QByteArray& time);
};

}  // namespace k417
