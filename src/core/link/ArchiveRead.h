#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

#include "link/RSN485.h"
#include "link/ReadOutcome.h"
#include "link/RequestFailure.h"

class QIODevice;

namespace k417 {

class Progress;

// The device's main archive of a time interval read into a main archive file: the archive
// information, the search of the interval's first record, the heading lines, then packets
// of records, with the attempt rules of the multi-step reads.
class ArchiveRead {
  public:
    // The archive information (";H_INFO;").
    enum class InfoStatus { Read, LinkFailed, StateCode, Invalid };
    struct Info {
        InfoStatus status = InfoStatus::Invalid;
        int recordLength = 0;
        QByteArray eldestDate, eldestTime, youngestDate, youngestTime;
        RequestFailure failure;  // LinkFailed
        QString code;            // StateCode: the code and its table entry
        QString entry;
    };
    static Info info(RSN485& link, Progress& progress);

    // The interval's checks, in the order the panel makes them; bounds "yy-mm-dd;hh:nn:ss".
    enum class IntervalCheck { Ok, SameMoment, DateOrder, TimeOrder };
    static IntervalCheck checkInterval(const QByteArray& begin, const QByteArray& end);
    static QString intervalMessage(IntervalCheck check);
    static QString intervalCaption(IntervalCheck check);
    static QString intervalStatus() { return QStringLiteral("READING DATA INTERVAL ERROR"); }

    using Status = ReadOutcome::Status;
    struct Result : ReadOutcome {
        qint64 records = 0;  // written
    };
    // The link is open. out (a file written aside, see DeviceReadFile) gets the heading lines
    // and records as they come, so a stop or a failure leaves what was read; one not open yet
    // is opened when the heading stage begins. recordWritten gets the number of records
    // written after each one.
    // youngest ("yy-mm-dd;hh:nn:ss", from the archive information; empty when not known):
    // until a record that young has come, neither a ring come round nor code 25 is an end.
    // The read ends at the latest after maxRecords records received: six-digit record numbers
    // tell no more apart, so a device that sends more is not coming to an end.
    static constexpr qint64 kMaxRecords = 1000000;
    static Result read(RSN485& link, const QByteArray& begin, const QByteArray& end,
                       int recordLength, QIODevice& out, Progress& progress,
                       const std::function<void(qint64)>& recordWritten = {},
                       const QByteArray& youngest = QByteArray(), qint64 maxRecords = kMaxRecords);

    static int recordsPerPacket(const LinkSettings& settings, int recordLength);

    static QString infoWorking() {
        return QStringLiteral("Reading information about archive. Wait...");
    }
    static QString infoDone() { return QStringLiteral("Reading information about archive."); }
    static QString infoPortStatus() { return QStringLiteral("Serial port COM opening error"); }
    static QString portStatus() { return QStringLiteral("Serial port COM opening error!"); }
    static QString stoppedStatus() {
        return QStringLiteral("Reading of archive has been interrupted.");
    }
    static QString completedStatus() {
        return QStringLiteral("Archive reading has been completed.");
    }
    static QString endMessage() {
        return QStringLiteral(
            "Data Reading from archive device completed\nor no data in selected time interval.");
    }
    static QString endCaption() { return QStringLiteral("END OF READING ARCHIVE ..."); }
    // A read that ended with records missing from what it wrote.
    static QString incompleteCaption() { return QStringLiteral("RECORDS MISSING !!!"); }
    static QString incompleteStatus() {
        return QStringLiteral("Archive reading has ended with records missing.");
    }
    static QString missingText(qint64 missing) {
        return QStringLiteral(
                   "Reading from archive device ended, but records are missing: the device "
                   "skipped %1 record number(s) within the interval read (it overwrote those "
                   "records before they were asked for, or did not send them).")
            .arg(missing);
    }
    static QString boundText(qint64 bound) {
        return QStringLiteral(
                   "Reading from archive device ended after %1 records: the device sent more "
                   "records than their numbers tell apart without coming to the end of the "
                   "interval.")
            .arg(bound);
    }
    static QString lengthDiffers(int told, int sent) {
        return QStringLiteral(
                   "The archive information tells records of %1 characters, but the device "
                   "sends records of %2 characters.")
            .arg(told)
            .arg(sent);
    }
    // What the read wrote, after the end message: "2000 records written, from ... to ...", or
    // that no record lies in the interval. eldest, youngest: "yy-mm-dd;hh:nn:ss".
    static QString writtenSummary(qint64 records, const QByteArray& eldest,
                                  const QByteArray& youngest);
};

}  // namespace k417
