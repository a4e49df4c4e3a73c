#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

#include "archive/CodeAlphabet.h"
#include "link/RSN485.h"
#include "link/ReadOutcome.h"
#include "link/RequestFailure.h"

class QIODevice;

namespace k417 {

class Progress;

// The device's event or authorization register read into a log file: the heading lines as
// the device sends them, then one line per entry with its text, sequence number and check
// code, so the file opens and checks as a log of its kind.
class LogRead {
  public:
    enum class Kind { Events, Auth };

    // What differs between the two registers.
    struct Texts {
        QByteArray headingWord;  // "ER_H" / "VR_H"
        QByteArray entryWord;    // "ER" / "VR"
        int entryLength;         // 28 / 38
        QString headingStatus;
        QString entriesStatus;
        QString stoppedStatus;
        QString completedStatus;
        QString code25Message;
        QString emptyPacketMessage;
        QString packetLogLine;  // before the expected packet number
        QString packetLogEnd;   // after it
        QString counterLabel;
        QString title;
        QString lastEntries;
    };
    static const Texts& texts(Kind kind);

    using Status = ReadOutcome::Status;
    struct Result : ReadOutcome {
        qint64 entries = 0;
        bool registerOverrun = false;  // more entries than a register holds
        bool inHeading = false;        // Failed: the heading stage failed
        QString firstAnswerCode;  // the table entry when the very first answer was a state code
    };
    // Lines are written as they come, so a stop or a failure leaves what was read.
    // entryWritten gets the number of entries written after each one.
    // The entries' code words are written in letters (those the file will be checked with).
    static Result read(RSN485& link, Kind kind, const CodeAlphabet& letters, QIODevice& out,
                       Progress& progress, const std::function<void(qint64)>& entryWritten = {});

    static bool fromName(const QString& name, Kind& kind);  // "events", "auth"
    static int entriesPerPacket(const LinkSettings& settings, Kind kind);
    static QString endCaption() { return QStringLiteral("END OF READING..."); }
    // A register holds its last 500 entries; a device that sends more is going round.
    static constexpr qint64 kMaxEntries = 500;
    static QString registerFullNote() {
        return QStringLiteral("The device sent more than 500 entries; the read ended after 500.");
    }
    // The entry stage's failure status has no full stop.
    static QString entriesFailedStatus() {
        return QStringLiteral("Communication terminated - transmitted data errors");
    }
};

}  // namespace k417
