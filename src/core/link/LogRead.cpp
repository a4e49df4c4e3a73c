#include "link/LogRead.h"

#include <QIODevice>

#include "archive/LogTexts.h"
#include "link/AnswerShape.h"
#include "link/AttemptLog.h"
#include "link/Frame.h"
#include "link/HeadingLines.h"
#include "link/ResponseCodes.h"
#include "shell/Progress.h"

namespace k417 {

namespace {

constexpr int kGaugeMaximum = 505;

bool write(QIODevice& out, const QByteArray& bytes, LogRead::Result& r) {
    if (out.write(bytes) == bytes.size()) {
        return true;
    }
    r.status = LogRead::Status::WriteFailed;
    r.error = out.errorString();
    return false;
}

// An entry begins with its date and time ("yy-mm-dd;hh:nn:ss;") and holds its code at 20 to
// 26: anything else in a packet is not one.
bool looksLikeEntry(const QByteArray& entry) {
    static const char pattern[] = "dd-dd-dd;dd:dd:dd;";
    if (entry.size() < 27) {
        return false;
    }
    for (int i = 0; pattern[i] != '\0'; ++i) {
        const char c = entry[i];
        if (pattern[i] == 'd' ? (c < '0' || c > '9') : c != pattern[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

const LogRead::Texts& LogRead::texts(Kind kind) {
    static const Texts events{"ER_H",
                              "ER",
                              28,
                              QStringLiteral("Reading heading of events log. Wait ..."),
                              QStringLiteral("Reading events log. Wait ..."),
                              QStringLiteral("Reading of events log was aborted."),
                              QStringLiteral("Reading of events completed."),
                              QStringLiteral("Reading of events log completed.\nEvents log have "
                                             "been written to file."),
                              QStringLiteral("Reading of events log completed\nor no data read."),
                              QStringLiteral("Not received  "),
                              QStringLiteral(" event packet."),
                              QStringLiteral("Number of read and saved event log records:"),
                              QStringLiteral("Reading event log register"),
                              QStringLiteral("Reading last 500 events log recorded by device.")};
    static const Texts auth{
        "VR_H",
        "VR",
        38,
        QStringLiteral("Reading heading of authorization log. Wait ..."),
        QStringLiteral("Reading of authorization log. Wait ..."),
        QStringLiteral("Reading of authorization log was aborted."),
        QStringLiteral("Reading of authorization log completed."),
        QStringLiteral(
            "Reading of authorization log completed.\nAutorization log have been written to file."),
        QStringLiteral("Reading of authorization log completed\nor no data read."),
        QStringLiteral("Not received "),
        QStringLiteral(" data packet."),
        QStringLiteral("Number of read and saved autorization log records:"),
        QStringLiteral("Reading autorization log register"),
        QStringLiteral("Reading last 500 autorization log recorded by device.")};
    return kind == Kind::Events ? events : auth;
}

bool LogRead::fromName(const QString& name, Kind& kind) {
    if (name == QLatin1String("events") || name == QLatin1String("auth")) {
        kind = name == QLatin1String("events") ? Kind::Events : Kind::Auth;
        return true;
    }
    return false;
}

int LogRead::entriesPerPacket(const LinkSettings& settings, Kind kind) {
    const int limit = settings.serial() ? 2700 : 250;
    return qMax(1, (limit - 20) / (texts(kind).entryLength + 1));
}

LogRead::Result LogRead::read(RSN485& link, Kind kind, const CodeAlphabet& letters, QIODevice& out,
                              Progress& progress, const std::function<void(qint64)>& entryWritten) {
    const Texts& t = texts(kind);
    Result r;
    // Failed exchanges are sent again at once: these reads pause nowhere.
    const AttemptLog::Pauses noPauses{false, false, false};
    AttemptLog log(link);
    auto stopped = [&] {
        r.status = Status::Stopped;
        r.stoppedText = t.stoppedStatus;
        progress.setStatus(t.stoppedStatus, Progress::Tone::Done);
        return r;
    };
    auto failed = [&](bool heading) {
        r.status = Status::Failed;
        r.inHeading = heading;
        r.log = log.text();
        progress.setStatus(heading ? AttemptLog::terminatedStatus() : entriesFailedStatus(),
                           Progress::Tone::Failed);
        return r;
    };

    // The heading, line by line; the device ends it with code 24.
    progress.setStatus(t.headingStatus, Progress::Tone::Working);
    progress.setRange(kGaugeMaximum);
    progress.setValue(0);
    progress.pump();
    qint64 gauge = 0;
    QByteArray crc1;
    auto lineOne = [&crc1](int number, const QByteArray& line) {
        // The CRC1 code word: positions L-10 to L-7 of line 1 (L its length).
        if (number == 0) {
            crc1 = line.size() >= 11 ? line.mid(line.size() - 11, 4) : QByteArray();
        }
    };
    switch (HeadingLines::read(link, log, out, progress,
                               {t.headingWord, noPauses, 0, QStringLiteral(" line of heading.")},
                               gauge, lineOne, &r.firstAnswerCode, &r.error)) {
        case HeadingLines::End::Done:
            break;
        case HeadingLines::End::Stopped:
            return stopped();
        case HeadingLines::End::Failed:
            return failed(true);
        case HeadingLines::End::WriteFailed:
            r.status = Status::WriteFailed;
            return r;
    }

    // The entries, packet by packet; code 25 or an empty packet ends them.
    progress.setStatus(t.entriesStatus, Progress::Tone::Working);
    progress.pump();
    log.startStep();
    log.succeeded();
    const QByteArray perPacket = QByteArray::number(entriesPerPacket(link.settings, kind));
    int expectedPacket = 0;
    bool recovering = false;  // after a request by number the device may number from 0 again
    auto askAgain = [&] {
        // The first entry not yet written, by its number: "the next packet" again would skip
        // the one whose answer was lost.
        recovering = true;
        return Frame::body(link.address, t.entryWord, {QByteArray::number(r.entries), perPacket});
    };
    // An answer to this request carries the packet number expected (0 after a request by
    // number); a copy of an earlier packet, or one that came late, is not it. Equal entries
    // are ordinary (a threshold flapping): entries are never told apart by their text.
    const RSN485::Expect packetShape = [&](const QByteArray& response) {
        int packet = -1;
        QList<QByteArray> items;
        return AnswerShape::stateReply(response) ||
               (AnswerShape::packet(response, packet, items) &&
                (packet == expectedPacket || (recovering && packet == 0)));
    };
    QByteArray body = Frame::body(link.address, t.entryWord, {"0", perPacket});
    bool full = false;
    for (;;) {
        if (progress.stopRequested()) {
            return stopped();
        }
        const AttemptLog::Sent sent = log.send(body, noPauses, packetShape);
        if (sent == AttemptLog::Sent::Ended) {
            return failed(false);
        }
        if (sent == AttemptLog::Sent::Again) {
            body = askAgain();
            continue;
        }
        const QString code = ResponseCodes::stateCodeOf(link.response);
        if (code == QLatin1String("25")) {
            r.endMessage = t.code25Message;
            progress.setValue(kGaugeMaximum);
            break;
        }
        if (!code.isEmpty()) {
            if (!log.failed(QStringLiteral("Error code: ") +
                            ResponseCodes::FindResponseCode(code))) {
                return failed(false);
            }
            body = askAgain();
            continue;
        }
        int packet = -1;
        QList<QByteArray> entries;
        bool sound = Frame::packet(link.response, packet, entries) &&
                     (packet == expectedPacket || (recovering && packet == 0));
        for (const QByteArray& entry : entries) {
            sound = sound && looksLikeEntry(entry);
        }
        if (!sound) {
            // Again from the first entry not yet written; the packet number expected stays.
            const QString reason =
                t.packetLogLine + QString::number(expectedPacket) + t.packetLogEnd;
            body = askAgain();
            if (!log.failed(reason)) {
                return failed(false);
            }
            continue;
        }
        recovering = false;
        expectedPacket = packet;
        if (full) {
            // The register holds no more than its entries: more is the device going round.
            if (!entries.isEmpty()) {
                r.endMessage = t.code25Message + QStringLiteral("\n") + registerFullNote();
                r.registerOverrun = true;
            } else {
                r.endMessage = t.emptyPacketMessage;
            }
            progress.setValue(kGaugeMaximum);
            break;
        }
        // The register holds its last 500 entries: an entry past the 500th is the device
        // going round, told by the entries' numbers.
        bool overrun = false;
        for (const QByteArray& entry : entries) {
            if (r.entries == kMaxEntries) {
                overrun = true;
                break;
            }
            const QByteArray sequence = QByteArray::number(r.entries + 1);
            const QByteArray codeField = entry.mid(20, 7);
            const QByteArray text = kind == Kind::Events ? LogTexts::eventText(codeField)
                                                         : LogTexts::actionText(codeField);
            const QByteArray content = entry + ';' + text + ';' + sequence + ';';
            if (!write(out, content + letters.of(crc1 + content) + "\r\n", r)) {
                return r;
            }
            ++r.entries;
            progress.setValue(qMin<qint64>(++gauge, kGaugeMaximum));
            if (entryWritten) {
                entryWritten(r.entries);
            }
            progress.pump();
        }
        if (entries.isEmpty()) {
            r.endMessage = t.emptyPacketMessage;
            break;
        }
        if (overrun) {
            r.endMessage = t.code25Message + QStringLiteral("\n") + registerFullNote();
            r.registerOverrun = true;
            progress.setValue(kGaugeMaximum);
            break;
        }
        if (r.entries == kMaxEntries) {
            full = true;  // one more answer tells whether the device ends here
        }
        log.startStep();
        log.succeeded();
        expectedPacket = (expectedPacket + 1) % 10;
        body = Frame::body(link.address, t.entryWord);
    }
    r.status = Status::Completed;
    r.endCaption = endCaption();
    progress.setStatus(t.completedStatus, Progress::Tone::Done);
    return r;
}

}  // namespace k417
