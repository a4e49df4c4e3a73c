#include "link/CardFileRead.h"

#include <QIODevice>

#include "link/AnswerShape.h"
#include "link/AttemptLog.h"
#include "link/Frame.h"
#include "link/ResponseCodes.h"
#include "shell/Progress.h"

namespace k417 {

qint64 CardFileRead::Sizes::of(Kind kind) const {
    switch (kind) {
        case Kind::Events:
            return events;
        case Kind::Auth:
            return auth;
        case Kind::Hourly:
            return hourly;
    }
    return 0;
}

QString CardFileRead::name(Kind kind) {
    switch (kind) {
        case Kind::Events:
            return QStringLiteral("EVENT LOG FILE");
        case Kind::Auth:
            return QStringLiteral("AUTHORIZATION LOG FILE");
        case Kind::Hourly:
            return QStringLiteral("HOURLY ARCHIVE FILE");
    }
    return QString();
}

QByteArray CardFileRead::code(Kind kind) {
    switch (kind) {
        case Kind::Events:
            return "ER";
        case Kind::Auth:
            return "VR";
        case Kind::Hourly:
            return "HTA";
    }
    return QByteArray();
}

bool CardFileRead::fromName(const QString& text, Kind& kind) {
    static const QStringList names{"events", "auth", "hourly"};
    const int at = static_cast<int>(names.indexOf(text));
    if (at < 0) {
        return false;
    }
    kind = static_cast<Kind>(at);
    return true;
}

bool CardFileRead::sizesOf(const QByteArray& response, Sizes& sizes) {
    const QList<QByteArray> pieces = Frame::splitDroppingEmpty(response);
    if (pieces.size() != 5 && pieces.size() != 6) {
        return false;
    }
    auto number = [](const QByteArray& text) {
        bool ok = false;
        const qint64 v = text.trimmed().toLongLong(&ok);
        return ok && v > 0 ? v : 0;
    };
    sizes = {number(pieces[1]), number(pieces[2]), number(pieces[3])};
    return true;
}

CardFileRead::SizesResult CardFileRead::readSizes(RSN485& link, Progress& progress) {
    SizesResult r;
    progress.setStatus(sizesWorking(), Progress::Tone::Working);
    progress.pump();
    const RSN485::Outcome outcome =
        link.exchange(Frame::body(link.address, "FILE_SIZE"), AnswerShape::fileSizes());
    if (outcome != RSN485::Outcome::Ok) {
        r.status = SizesStatus::LinkFailed;
        r.failure = RequestFailure::of(outcome, link, portStatus());
        r.failure.report(progress);
        return r;
    }
    const QString code = ResponseCodes::stateCodeOf(link.response);
    if (!code.isEmpty()) {
        r.status = SizesStatus::StateCode;
        r.code = code;
        r.entry = ResponseCodes::FindResponseCode(code);
        progress.setStatus(stateStatus(code), Progress::Tone::Done);
        return r;
    }
    if (!sizesOf(link.response, r.sizes)) {
        r.status = SizesStatus::Invalid;
        progress.setStatus(invalidStatus(), Progress::Tone::Failed);
        return r;
    }
    r.status = SizesStatus::Read;
    progress.setStatus(sizesDone(), Progress::Tone::Done);
    return r;
}

CardFileRead::Result CardFileRead::read(RSN485& link, Kind kind, qint64 size, QIODevice& out,
                                        Progress& progress) {
    Result r;
    AttemptLog log(link);
    log.startStep();
    auto failed = [&] {
        r.status = Status::Failed;
        r.log = log.text();
        progress.setStatus(AttemptLog::terminatedStatus(), Progress::Tone::Failed);
        return r;
    };
    if (size > kMaxFileSize) {
        // No card file is that long (a FAT file ends below 4 GiB): the size is not believed.
        log.failed(sizeNotBelieved(size));
        return failed();
    }
    progress.setStatus(readingStatus(kind), Progress::Tone::Working);
    progress.setRange(size);
    progress.setValue(0);
    progress.pump();
    const int length = chunkLength(link.settings);
    // Transport failures pause only over TCP; a wrong check byte always does.
    const AttemptLog::Pauses pauses{false, true, true};
    // A chunk tells not its offset, so an answer to another request is found by its timing:
    // each chunk is held until the next exchange shows no stray answer before it, and after
    // any sign of disorder a chunk is taken only when two answers for its offset agree.
    QByteArray held;         // the last chunk, not yet written
    bool doubtful = false;   // after a failed attempt or a stray answer
    QByteArray firstTry;     // doubtful: the answer waiting for a second like it
    bool endOnce = false;    // doubtful: the answer before this one was code 24
    QByteArray lastTaken;    // the last part taken
    bool pairAgreed = true;  // doubtful: the first two answers for this offset agreed
    auto writeHeld = [&]() {
        if (held.isEmpty()) {
            return true;
        }
        if (out.write(held) != held.size()) {
            r.status = Status::WriteFailed;
            r.error = out.errorString();
            progress.setStatus(QStringLiteral("Data cannot be written to file."),
                               Progress::Tone::Failed);
            return false;
        }
        r.written += held.size();
        held.clear();
        progress.setValue(r.written);  // bytes written (the gauge's range is the size)
        progress.pump();
        return true;
    };
    auto doubt = [&]() {
        doubtful = true;
        firstTry.clear();
        endOnce = false;
        pairAgreed = true;
    };
    for (;;) {
        if (progress.stopRequested()) {
            r.status = Status::Stopped;
            r.stoppedText = stoppedStatus();
            progress.setStatus(stoppedStatus(), Progress::Tone::Done);
            return r;
        }
        const qint64 offset = r.written + held.size();
        const QByteArray body =
            Frame::body(link.address, "FILE",
                        {code(kind), QByteArray::number(offset), QByteArray::number(length)});
        const AttemptLog::Sent sent = log.send(body, pauses, AnswerShape::chunk(length));
        if (sent == AttemptLog::Sent::Again) {
            doubt();
            continue;
        }
        if (sent == AttemptLog::Sent::Ended) {
            break;
        }
        if (link.answerBeforeDropped()) {
            // An answer nobody waited for came before this request: the chunk held may be a
            // copy of the one before it, and this answer is for the offset after it. Both
            // are asked again.
            held.clear();
            doubt();
            if (log.failed(strayText(), 500)) {
                continue;
            }
            break;
        }
        if (!writeHeld()) {
            return r;
        }
        // Code 24 ends the file where the device has it now: a card file may grow while it
        // is read (an event logged, an hour ended), or be cut, since its size was told.
        const QString state = ResponseCodes::stateCodeOf(link.response);
        if (state == QLatin1String("24") && doubtful && (!firstTry.isEmpty() || !endOnce)) {
            // In doubt the end needs two answers that agree as well.
            if (!firstTry.isEmpty() && !log.failed(disagreeText(), 500)) {
                break;
            }
            firstTry.clear();
            endOnce = true;
            continue;
        }
        if (state == QLatin1String("24") && !link.moreAfterAnswer()) {
            // As every code of the table: logged, with its pause; 24 then ends the file.
            log.failed(QStringLiteral("Error code: ") + ResponseCodes::FindResponseCode(state),
                       500);
            log.startStep();
            log.succeeded();
            // What was read must be the file the device has now: an answer taken for another
            // request shifts every chunk after it, and the copy then ends at another length.
            qint64 now = -1;
            while (now < 0) {
                const AttemptLog::Sent asked = log.send(Frame::body(link.address, "FILE_SIZE"),
                                                        pauses, AnswerShape::fileSizes());
                Sizes sizes;
                if (asked == AttemptLog::Sent::Ended) {
                    return failed();
                }
                if (asked == AttemptLog::Sent::Answered && sizesOf(link.response, sizes)) {
                    now = sizes.of(kind);
                } else if (asked == AttemptLog::Sent::Answered &&
                           !log.failed(invalidStatus(), 500)) {
                    return failed();
                }
            }
            if (now != r.written) {
                log.failed(sizeDiffers(r.written, now));
                return failed();
            }
            log.succeeded();
            r.status = Status::Completed;
            r.endMessage = finishedMessage();
            r.endCaption = finishedCaption();
            progress.setValue(r.written);
            progress.setStatus(completedStatus(), Progress::Tone::Done);
            return r;
        }
        if (!state.isEmpty()) {
            doubt();
            if (log.failed(QStringLiteral("Error code: ") + ResponseCodes::FindResponseCode(state),
                           500)) {
                continue;
            }
            break;
        }
        if (!Frame::stateCode(link.response).isEmpty()) {
            // A state reply whose code is in no table: an answer, never file bytes.
            doubt();
            if (log.failed(invalidStatus(), 500)) {
                continue;
            }
            break;
        }
        const QByteArray& response = link.response;
        const int first = static_cast<int>(response.indexOf(';'));
        QByteArray chunk = first >= 0 && response.size() - first - 1 - 3 > 0
                               ? response.mid(first + 1, response.size() - first - 1 - 3)
                               : QByteArray();
        if (chunk.isEmpty() || chunk.size() > length) {
            // Nothing to write and no end, or more than asked: asking again for the offset.
            doubt();
            if (log.failed(invalidStatus(), 500)) {
                continue;
            }
            break;
        }
        if (link.moreAfterAnswer()) {
            doubt();  // a copy may have come first, the real answer behind it
        }
        chunk.replace('\x80', '\r');
        if (doubtful && endOnce) {
            // The end and then a chunk for one offset: they disagree.
            endOnce = false;
            if (!log.failed(disagreeText(), 500)) {
                break;
            }
        }
        if (chunk == lastTaken) {
            doubt();  // the part before once more: a copy of its answer, most likely
        }
        if (doubtful) {
            if (firstTry.isEmpty()) {
                firstTry = chunk;
                continue;
            }
            if (chunk != firstTry) {
                // Two answers for one offset differ: the later one is compared with the next.
                pairAgreed = false;
                firstTry = chunk;
                if (log.failed(disagreeText(), 500)) {
                    continue;
                }
                break;
            }
            if (chunk == lastTaken) {
                // Two late copies of the part before agree as well: the part is asked again.
                // (Two equal parts of a real file in a row would fail here, never be lost.)
                pairAgreed = false;
                firstTry.clear();
                if (log.failed(disagreeText(), 500)) {
                    continue;
                }
                break;
            }
            // Agreed at the first pair: the answers belong to their requests again.
            doubtful = !pairAgreed;
            firstTry.clear();
            pairAgreed = true;
        }
        if (offset + chunk.size() > kMaxFileSize) {
            // No card file is that long: a device that never ends its file is not believed.
            log.failed(sizeNotBelieved(offset + chunk.size()));
            return failed();
        }
        held = chunk;
        lastTaken = chunk;
        if (offset + chunk.size() > size) {
            progress.setRange(offset + chunk.size());  // grown since its size was told
        }
        log.startStep();
        log.succeeded();
    }
    return failed();
}

}  // namespace k417
