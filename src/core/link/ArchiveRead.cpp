#include "link/ArchiveRead.h"

#include <QIODevice>
#include <algorithm>

#include "archive/IdentificationLine.h"
#include "archive/RecordTime.h"
#include "link/AnswerShape.h"
#include "link/AttemptLog.h"
#include "link/CardFileRead.h"
#include "link/Frame.h"
#include "link/HeadingLines.h"
#include "link/RecordNumbers.h"
#include "link/ResponseCodes.h"
#include "shell/Progress.h"

namespace k417 {

namespace {

qint64 secondsOf(const QByteArray& key) {
    RecordTime t;
    return t.parse(key.left(17)) ? t.toSeconds() : 0;
}

bool write(QIODevice& out, const QByteArray& bytes, ArchiveRead::Result& r) {
    if (out.write(bytes) == bytes.size()) {
        return true;
    }
    r.status = ArchiveRead::Status::WriteFailed;
    r.error = out.errorString();
    return false;
}

}  // namespace

ArchiveRead::Info ArchiveRead::info(RSN485& link, Progress& progress) {
    Info info;
    progress.setStatus(infoWorking(), Progress::Tone::Working);
    progress.pump();
    const RSN485::Outcome outcome =
        link.exchange(Frame::body(link.address, "H_INFO"), AnswerShape::info());
    if (outcome != RSN485::Outcome::Ok) {
        info.status = InfoStatus::LinkFailed;
        info.failure = RequestFailure::of(outcome, link, infoPortStatus());
        info.failure.report(progress);
        return info;
    }
    const QString code = ResponseCodes::stateCodeOf(link.response);
    if (!code.isEmpty()) {
        info.status = InfoStatus::StateCode;
        info.code = code;
        info.entry = ResponseCodes::FindResponseCode(code);
        progress.setStatus(CardFileRead::stateStatus(code), Progress::Tone::Done);
        return info;
    }
    const QList<QByteArray> p = Frame::splitDroppingEmpty(link.response);
    if (p.size() != 9) {
        info.status = InfoStatus::Invalid;
        progress.setStatus(CardFileRead::invalidStatus(), Progress::Tone::Failed);
        return info;
    }
    bool ok = false;
    const int length = p[1].trimmed().toInt(&ok);
    info.recordLength = ok ? length : 0;
    info.eldestDate = p[4];
    info.eldestTime = p[5];
    info.youngestDate = p[6];
    info.youngestTime = p[7];
    info.status = InfoStatus::Read;
    progress.setStatus(infoDone(), Progress::Tone::Done);
    return info;
}

ArchiveRead::IntervalCheck ArchiveRead::checkInterval(const QByteArray& begin,
                                                      const QByteArray& end) {
    if (begin == end) {
        return IntervalCheck::SameMoment;
    }
    if (begin.left(8) > end.left(8)) {
        return IntervalCheck::DateOrder;
    }
    if (begin.left(8) == end.left(8) && begin.mid(9) > end.mid(9)) {
        return IntervalCheck::TimeOrder;
    }
    return IntervalCheck::Ok;
}

QString ArchiveRead::intervalMessage(IntervalCheck check) {
    switch (check) {
        case IntervalCheck::SameMoment:
            return QStringLiteral(
                "To read data from archive\nselect time interval for data.\nDATE and TIME of the "
                "begining data must not\nbe the same as DATE and TIME of the ending .");
        case IntervalCheck::DateOrder:
            return QStringLiteral(
                "BEGIN DATE - first record of archive\nmust be earlier than\nEND DATE - last "
                "record of archive.\n");
        case IntervalCheck::TimeOrder:
            return QStringLiteral(
                "BEGIN TIME - first record of archive\nmust be earlier than\nEND TIME - last "
                "record of archive.\n");
        case IntervalCheck::Ok:
            break;
    }
    return QString();
}

QString ArchiveRead::intervalCaption(IntervalCheck check) {
    switch (check) {
        case IntervalCheck::SameMoment:
            return QStringLiteral("TIME INTERVAL ERROR !!!");
        case IntervalCheck::DateOrder:
            return QStringLiteral("DATE SETTING ERROR !!!");
        case IntervalCheck::TimeOrder:
            return QStringLiteral("TIME SETTING ERROR !!!");
        case IntervalCheck::Ok:
            break;
    }
    return QString();
}

QString ArchiveRead::writtenSummary(qint64 records, const QByteArray& eldest,
                                    const QByteArray& youngest) {
    if (records == 0) {
        return QStringLiteral("No record lies in the selected time interval.");
    }
    auto shown = [](QByteArray t) {
        if (t.size() > 8) {
            t[8] = ' ';
        }
        return QString::fromLatin1(t);
    };
    return QString::number(records) +
           (records == 1 ? QStringLiteral(" record written, ")
                         : QStringLiteral(" records written, ")) +
           QStringLiteral("from ") + shown(eldest) + QStringLiteral(" to ") + shown(youngest) +
           QLatin1Char('.');
}

int ArchiveRead::recordsPerPacket(const LinkSettings& settings, int recordLength) {
    const int limit = settings.serial() ? 2700 : 250;
    return qMax(1, (limit - 30) / (qMax(0, recordLength) + 1));
}

ArchiveRead::Result ArchiveRead::read(RSN485& link, const QByteArray& begin, const QByteArray& end,
                                      int recordLength, QIODevice& out, Progress& progress,
                                      const std::function<void(qint64)>& recordWritten,
                                      const QByteArray& youngest, qint64 maxRecords) {
    Result r;
    AttemptLog log(link);
    const AttemptLog::Pauses pauses{false, true, true};
    auto failed = [&] {
        r.status = Status::Failed;
        r.log = log.text();
        progress.setStatus(AttemptLog::terminatedStatus(), Progress::Tone::Failed);
        return r;
    };
    auto stopped = [&] {
        r.status = Status::Stopped;
        r.stoppedText = stoppedStatus();
        progress.setStatus(stoppedStatus(), Progress::Tone::Done);
        return r;
    };

    // Stage 1: the number of the interval's first record. Both bounds are asked; a state
    // code in the begin answer leaves no number to start from, so it ends the read.
    progress.setStatus(QStringLiteral("Searching records in archive to read. Wait..."),
                       Progress::Tone::Working);
    progress.pump();
    log.startStep();
    qint64 start = 0;
    const RSN485::Expect searchShape = AnswerShape::search();
    for (;;) {
        const AttemptLog::Sent first = log.send(
            Frame::body(link.address, "H_S", {begin.left(8), begin.mid(9)}), pauses, searchShape);
        if (first == AttemptLog::Sent::Ended) {
            return failed();
        }
        if (first == AttemptLog::Sent::Again) {
            continue;
        }
        const QByteArray beginResponse = link.response;
        const AttemptLog::Sent second = log.send(
            Frame::body(link.address, "H_S", {end.left(8), end.mid(9)}), pauses, searchShape);
        if (second == AttemptLog::Sent::Ended) {
            return failed();
        }
        if (second == AttemptLog::Sent::Again) {
            continue;
        }
        const QString beginCode = ResponseCodes::stateCodeOf(beginResponse);
        if (beginCode == QLatin1String("90") || beginCode == QLatin1String("19")) {
            // Busy: an attempt like any other, the search is asked again.
            if (log.failed(QStringLiteral("ERROR CODE: ") + beginCode, 500)) {
                continue;
            }
            return failed();
        }
        if (!beginCode.isEmpty()) {
            log.failed(QStringLiteral("ERROR CODE: ") + beginCode);
            return failed();
        }
        const QString endCode = ResponseCodes::stateCodeOf(link.response);
        if (!endCode.isEmpty() && !log.failed(QStringLiteral("ERROR CODE: ") + endCode, 500)) {
            return failed();
        }
        bool ok = false;
        start = Frame::splitDroppingEmpty(beginResponse).value(1).toLongLong(&ok);
        if (!ok) {
            if (log.failed(CardFileRead::invalidStatus(), 500)) {
                continue;
            }
            return failed();
        }
        break;
    }

    // Stage 2: the heading, line by line; the device ends it with code 24.
    if (!out.isOpen() &&
        !out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        r.status = Status::WriteFailed;
        r.error = out.errorString();
        return r;
    }
    progress.setStatus(QStringLiteral("Head of archive file is reading. Wait..."),
                       Progress::Tone::Working);
    progress.setRange(qMax(1, (recordLength - 33) / 7 + 8));
    progress.setValue(0);
    progress.pump();
    qint64 lines = 0;
    // Line 1 tells how many lines the heading has: the gauge counts those.
    auto lineOne = [&progress](int number, const QByteArray& line) {
        IdentificationLine id;
        if (number == 0 && id.parse(line) && id.twoDigits(5) > 1) {
            progress.setRange(id.twoDigits(5));
        }
    };
    switch (HeadingLines::read(link, log, out, progress,
                               {"H_H", pauses, 500, QStringLiteral(" line of archive head.")},
                               lines, lineOne, nullptr, &r.error)) {
        case HeadingLines::End::Done:
            break;
        case HeadingLines::End::Stopped:
            return stopped();
        case HeadingLines::End::Failed:
            return failed();
        case HeadingLines::End::WriteFailed:
            r.status = Status::WriteFailed;
            return r;
    }

    // Stage 3: packets of records, from the interval's first record on.
    progress.setStatus(QStringLiteral("Archive records reading. Wait..."), Progress::Tone::Working);
    progress.setRange(100);
    progress.setValue(0);
    progress.pump();
    log.startStep();
    log.succeeded();
    const QByteArray perPacket = QByteArray::number(recordsPerPacket(link.settings, recordLength));
    // The gauge runs on the interval's seconds: yymmddhhnnss numbers are not even in time.
    const qint64 beginSeconds = secondsOf(begin);
    const qint64 spanSeconds = qMax<qint64>(1, secondsOf(end) + 1 - beginSeconds);
    RecordNumbers numbers(start);
    QByteArray firstWritten;
    QByteArray eldestWritten;  // the times of the records written, for the end message
    QByteArray youngestWritten;
    // The youngest record the interval can hold as the device told of it: a ring that seems to
    // come round, or a code 25, before a record that young has come is a stale or wrong
    // answer, not the end.
    const QByteArray target =
        youngest.size() == 17 && youngest < end.left(17) ? youngest : end.left(17);
    bool reached = youngest.isEmpty();
    int expectedPacket = 0;
    bool recovering = false;     // after a request by number the device may number from 0 again
    qint64 asked = -1;           // the number a request by number asked for
    bool fromLast = false;       // asked from the last record received: it comes first again
    bool searchedAgain = false;  // ... found by its time (ring places)
    bool bounded = false;
    auto askAgain = [&] {
        // What was not received is asked for by its number: "the next packet" again would
        // skip the one whose answer was lost. A device that asks by the records' own numbers
        // is asked from the last record received, which must come first: after a counter
        // started again two records carry one number, and only that one tells them apart.
        recovering = true;
        fromLast = numbers.ownNumbers() && numbers.lastReceivedNumber() >= 0;
        searchedAgain = false;
        asked = fromLast ? numbers.lastReceivedNumber() : numbers.nextToAsk();
        return Frame::body(link.address, "H", {QByteArray::number(asked), perPacket});
    };
    // An answer to this request: the packet number expected (0 after a request by number),
    // and on a device that asks by the records' own numbers, the record asked for first.
    const RSN485::Expect packetShape = [&](const QByteArray& response) {
        if (AnswerShape::stateReply(response)) {
            return true;
        }
        int packet = -1;
        QList<QByteArray> records;
        if (!AnswerShape::packet(response, packet, records) ||
            !(packet == expectedPacket || (recovering && packet == 0))) {
            return false;
        }
        qint64 n = -1;
        return !(recovering && numbers.ownNumbers() && !records.isEmpty() &&
                 RecordNumbers::numberOf(records.first(), n) && n != asked);
    };
    // The records before first, from the record the search named back, while each is the one
    // numbered just before the next, not younger than it, and in the interval; eldest first.
    bool probed = false;
    bool walkFailed = false;
    auto walkBack = [&](QByteArray after) {
        QList<QByteArray> before;
        for (qint64 k = start - 1; k >= 0 && before.size() < maxRecords;) {
            recovering = true;
            asked = k;
            expectedPacket = 0;
            const AttemptLog::Sent sent = log.send(
                Frame::body(link.address, "H", {QByteArray::number(k), "1"}), pauses, packetShape);
            if (sent == AttemptLog::Sent::Ended) {
                walkFailed = true;
                break;
            }
            if (sent == AttemptLog::Sent::Again) {
                continue;
            }
            const QString code = ResponseCodes::stateCodeOf(link.response);
            if (code == QLatin1String("25")) {
                break;  // no record there: the one after it is the archive's eldest
            }
            int number = -1;
            QList<QByteArray> one;
            if (!code.isEmpty() || !AnswerShape::packet(link.response, number, one) ||
                one.size() != 1 || one.first().size() != after.size()) {
                // Busy, another code, or a record cut short: the same record asked again.
                const QString reason =
                    code.isEmpty()
                        ? QStringLiteral("Not received 0 packet of records.")
                        : QStringLiteral("Error code: ") + ResponseCodes::FindResponseCode(code);
                if (!log.failed(reason, 500)) {
                    walkFailed = true;
                    break;
                }
                continue;
            }
            qint64 n = -1;
            qint64 next = -1;
            if (!RecordNumbers::numberOf(one.first(), n) || !RecordNumbers::numberOf(after, next) ||
                (n + 1) % RecordNumbers::kModulus != next ||
                one.first().left(17) > after.left(17) || one.first().left(17) < begin.left(17) ||
                one.first().left(17) > end.left(17)) {
                break;
            }
            after = one.first();
            before.prepend(after);
            log.startStep();
            log.succeeded();
            --k;
        }
        return before;
    };
    QByteArray body = Frame::body(link.address, "H", {QByteArray::number(start), perPacket});
    for (;;) {
        if (progress.stopRequested()) {
            return stopped();
        }
        if (numbers.receivedCount() >= maxRecords) {
            bounded = true;  // as many records as their numbers tell apart: no interval has more
            break;
        }
        const AttemptLog::Sent sent = log.send(body, pauses, packetShape);
        if (sent == AttemptLog::Sent::Ended) {
            return failed();
        }
        if (sent == AttemptLog::Sent::Again) {
            body = askAgain();
            continue;
        }
        const QString code = ResponseCodes::stateCodeOf(link.response);
        if (code == QLatin1String("25") && recovering && !numbers.ownNumbers() &&
            numbers.receivedCount() > 0 && !searchedAgain) {
            // Ring places counted on from the search may pass the ring's end: the place of
            // the last record received is asked of the device by its time, and the read goes
            // on from there.
            if (!log.failed(QStringLiteral("Error code: ") + ResponseCodes::FindResponseCode(code),
                            500)) {
                return failed();
            }
            const QByteArray key = numbers.lastReceivedKey();
            const AttemptLog::Sent found = log.send(
                Frame::body(link.address, "H_S", {key.left(8), key.mid(9)}), pauses, searchShape);
            if (found == AttemptLog::Sent::Ended) {
                return failed();
            }
            bool ok = false;
            const qint64 place =
                found == AttemptLog::Sent::Answered &&
                        ResponseCodes::stateCodeOf(link.response).isEmpty()
                    ? Frame::splitDroppingEmpty(link.response).value(1).toLongLong(&ok)
                    : -1;
            if (!ok) {
                body = askAgain();
                continue;
            }
            searchedAgain = true;
            fromLast = true;
            recovering = true;
            asked = place;
            body = Frame::body(link.address, "H", {QByteArray::number(place), perPacket});
            continue;
        }
        if (code == QLatin1String("25") && (reached || begin.left(17) > target) &&
            (!recovering || numbers.ownNumbers())) {
            break;  // no record with that number: the archive has no more
        }
        if (!code.isEmpty()) {
            if (!log.failed(QStringLiteral("Error code: ") + ResponseCodes::FindResponseCode(code),
                            500)) {
                return failed();
            }
            body = askAgain();
            continue;
        }
        int packet = -1;
        QList<QByteArray> records;
        const bool parsed = Frame::packet(link.response, packet, records);
        bool sound = parsed && (packet == expectedPacket || (recovering && packet == 0));
        if (sound && recordLength > 0 && !records.isEmpty() &&
            std::all_of(records.begin(), records.end(), [&](const QByteArray& record) {
                return record.size() == records.first().size() && record.size() != recordLength;
            })) {
            // Every record of another length than the information told: no attempt mends it.
            log.failed(lengthDiffers(recordLength, int(records.first().size())));
            return failed();
        }
        // Only records of the archive's length are records (the file's layout rests on it).
        for (const QByteArray& record : records) {
            sound = sound && (recordLength <= 0 || record.size() == recordLength);
        }
        if (sound && fromLast) {
            // Asked from the last record received: that one comes first again, or the device
            // has given another record for it.
            if (!records.isEmpty() && numbers.isLastReceived(records.first())) {
                records.removeFirst();
            } else {
                sound = false;
            }
        }
        // After a request by number the answer goes on from the last record received, as
        // the record numbers tell (a clock set back does not change them).
        // An empty packet before a record as young as the information told of is a stale or
        // wrong answer, as code 25 is then: asked again.
        if (sound && records.isEmpty() && !fromLast && !reached && begin.left(17) <= target) {
            sound = false;
        }
        if (sound && recovering && !records.isEmpty()) {
            switch (numbers.placeOf(records.first())) {
                case RecordNumbers::Place::Next:
                case RecordNumbers::Place::Ahead:
                    break;
                case RecordNumbers::Place::Behind:
                    // A number going back with a later time is a counter started again.
                    sound = records.first().left(17) > numbers.lastReceivedKey();
                    break;
                case RecordNumbers::Place::Unknown:
                    sound = !numbers.goesBack(records.first());
                    break;
            }
        }
        // A ring come round before the youngest record told of is a stale answer.
        for (const QByteArray& record : records) {
            if (!sound || reached) {
                break;
            }
            if (numbers.cameRound(record) || (!firstWritten.isEmpty() && record == firstWritten)) {
                sound = false;
            } else if (record.left(17) >= target) {
                break;
            }
        }
        if (!sound) {
            const QString reason = QStringLiteral("Not received ") +
                                   QString::number(expectedPacket) +
                                   QStringLiteral(" packet of records.");
            body = askAgain();
            if (!log.failed(reason, 500)) {
                return failed();
            }
            continue;
        }
        const bool afterSearch = fromLast;
        recovering = false;
        fromLast = false;
        searchedAgain = false;
        expectedPacket = packet;
        bool walkedBack = false;
        if (!probed && numbers.receivedCount() == 0 && start > 0 && !records.isEmpty() &&
            records.first().left(17) > begin.left(17)) {
            // The search's answer is checked once: the record before the one it named must
            // lie before the interval. While it lies in it (the search named a later record),
            // the read walks back a record at a time; those records are written first.
            probed = true;
            walkedBack = true;  // the device's cursor has moved: the next packet by number
            const QList<QByteArray> before = walkBack(records.first());
            if (walkFailed) {
                return failed();
            }
            records = before + records;
            numbers = RecordNumbers(start - before.size());
            recovering = false;
            expectedPacket = packet;
        }
        bool wrote = false;
        bool round = false;
        bool beforeBegin = !records.isEmpty();  // every record of the packet before the interval
        for (const QByteArray& record : records) {
            if (numbers.cameRound(record) || (!firstWritten.isEmpty() && record == firstWritten)) {
                round = true;  // the ring has been read round: this record was written already
                break;
            }
            numbers.received(record);
            const QByteArray key = record.left(17);
            if (key >= target) {
                reached = true;
            }
            if (key < begin.left(17) || key > end.left(17)) {
                beforeBegin = beforeBegin && key < begin.left(17);
                if (key > end.left(17)) {
                    numbers.passedEnd();
                }
                continue;
            }
            beforeBegin = false;
            progress.setValue(
                std::clamp<qint64>((secondsOf(key) - beginSeconds) * 100 / spanSeconds, 0, 100));
            if (!write(out, record + "\r\n", r)) {
                return r;
            }
            numbers.written(record);
            if (firstWritten.isEmpty()) {
                firstWritten = record;
            }
            const QByteArray time = record.left(17);
            if (eldestWritten.isEmpty() || time < eldestWritten) {
                eldestWritten = time;
            }
            if (youngestWritten.isEmpty() || time > youngestWritten) {
                youngestWritten = time;
            }
            wrote = true;
            ++r.records;
            if (recordWritten) {
                recordWritten(r.records);
            }
            progress.pump();
        }
        // A packet that writes nothing ends the read, unless its records lie before the
        // interval after records of it were written (a clock set back, whose later records
        // come with older times), or it only held the record asked from again. The ring
        // coming round still ends it.
        // Nor does it when nothing is written yet, its records lie before the interval and the
        // interval begins before the youngest record told of: the search named an earlier
        // record, and the interval's records are still to come.
        const bool stillBefore =
            beforeBegin && (r.records > 0 || (!reached && begin.left(17) <= target));
        if (round || (!wrote && !stillBefore && !(afterSearch && records.isEmpty()))) {
            break;
        }
        if (!records.isEmpty()) {
            // Only a packet that brought records is a step done: one that held only the last
            // record again counts against the attempts, so such answers cannot go on for ever.
            log.startStep();
            log.succeeded();
        }
        expectedPacket = (expectedPacket + 1) % 10;
        body = walkedBack ? askAgain() : Frame::body(link.address, "H");
    }
    const QString summary = writtenSummary(r.records, eldestWritten, youngestWritten);
    if (numbers.missing() > 0 || bounded) {
        // Whatever was written stays, but the read does not call itself complete.
        r.status = Status::Incomplete;
        r.endMessage = (bounded ? boundText(maxRecords) : missingText(numbers.missing())) +
                       QStringLiteral("\n\n") + summary;
        r.endCaption = incompleteCaption();
        progress.setStatus(incompleteStatus(), Progress::Tone::Failed);
        return r;
    }
    r.status = Status::Completed;
    r.endMessage = endMessage() + QStringLiteral("\n\n") + summary;
    r.endCaption = endCaption();
    progress.setStatus(completedStatus(), Progress::Tone::Done);
    return r;
}

}  // namespace k417
