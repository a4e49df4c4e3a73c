#pragma once

#include <QByteArray>
#include <QString>

#include "link/RSN485.h"
#include "link/ReadOutcome.h"
#include "link/RequestFailure.h"

class QIODevice;

namespace k417 {

class Progress;

// The three other files of the device's card (event log, authorization log, hourly archive):
// their sizes, and a copy of one, byte for byte, in chunks addressed by offset.
class CardFileRead {
  public:
    enum class Kind { Events, Auth, Hourly };

    struct Sizes {
        qint64 events = 0;
        qint64 auth = 0;
        qint64 hourly = 0;
        qint64 of(Kind kind) const;
    };

    // The size request.
    enum class SizesStatus { Read, LinkFailed, StateCode, Invalid };
    struct SizesResult {
        SizesStatus status = SizesStatus::Invalid;
        Sizes sizes;
        RequestFailure failure;  // LinkFailed: status text and box
        QString code;            // StateCode: the code and its table entry
        QString entry;
    };
    static SizesResult readSizes(RSN485& link, Progress& progress);
    // The three sizes of a FILE_SIZE answer (five or six pieces); false for another shape.
    static bool sizesOf(const QByteArray& response, Sizes& sizes);

    // The copy: every chunk is written as it comes, so a stop or a failure leaves the file
    // with what was read.
    using Status = ReadOutcome::Status;
    struct Result : ReadOutcome {
        qint64 written = 0;
    };
    static Result read(RSN485& link, Kind kind, qint64 size, QIODevice& out, Progress& progress);

    static QString name(Kind kind);
    static QByteArray code(Kind kind);
    static bool fromName(const QString& name, Kind& kind);  // "events", "auth", "hourly"
    static int chunkLength(const LinkSettings& settings) { return settings.serial() ? 2583 : 233; }

    static QString sizesWorking() {
        return QStringLiteral("Reading information about files. Wait...");
    }
    static QString sizesDone() {
        return QStringLiteral("Reading information about files complited.");
    }
    static QString portStatus() { return QStringLiteral("Serial port COM opening error!"); }
    static QString stateStatus(const QString& code) {
        return QStringLiteral("State or error code: ") + code +
               QStringLiteral(" at response from device.");
    }
    static QString stateMessage(const QString& entry) {
        return QStringLiteral("Device responded with\nstate or error code, number: ") + entry;
    }
    static QString stateCaption() { return QStringLiteral("State or Error code !!!"); }
    static QString invalidStatus() { return QStringLiteral("Received data are invalid."); }
    // A card file is a FAT file: below 4 GiB.
    static constexpr qint64 kMaxFileSize = 0xFFFFFFFFLL;
    static QString sizeNotBelieved(qint64 size) {
        return QStringLiteral(
                   "The device announced a file of %1 bytes, more than a card file "
                   "can hold.")
            .arg(size);
    }
    static QString sizeDiffers(qint64 got, qint64 now) {
        return QStringLiteral(
                   "The file read has %1 bytes; the device tells %2 now: parts of it were "
                   "answers to other requests.")
            .arg(got)
            .arg(now);
    }
    static QString disagreeText() {
        return QStringLiteral("Two answers for one part of the file differ.");
    }
    static QString strayText() {
        return QStringLiteral(
            "An answer to an earlier request came late; the part is asked again.");
    }
    static QString invalidMessage() {
        return QStringLiteral(
            "Received data from device are invalid\nand they can not be interpreted correctly.");
    }
    static QString invalidCaption() { return QStringLiteral("RESPONSE ERROR !!!"); }
    static QString readingStatus(Kind kind) {
        return QStringLiteral("Reading ") + name(kind) + QStringLiteral("Wait ...");
    }
    static QString stoppedStatus() { return QStringLiteral("Reading file has been interrupted."); }
    static QString completedStatus() { return QStringLiteral("Reading file has been completed."); }
    static QString finishedMessage() {
        return QStringLiteral("Reading selected file\nhas been finished.");
    }
    static QString finishedCaption() { return QStringLiteral("END OF READING FILE ..."); }
};

}  // namespace k417
