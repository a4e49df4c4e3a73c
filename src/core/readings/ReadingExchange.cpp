/*
 * Runs the caption listing and the value request of current readings over the link. Each try goes
 * through once, which sends via the AttemptLog and sorts the answer into data, end of list, busy,
 * retry or failure. listCaptions and readValues loop on that sort, check Stop before every request
 * and restart or repeat as the answer calls for.
 */
#include "readings/ReadingExchange.h"

#include "link/Frame.h"
#include "link/RSN485.h"
#include "shell/Progress.h"

namespace k417 {

ReadingExchange::Answer ReadingExchange::once(const QByteArray& body, bool values) {
    switch (log_.send(body, AttemptLog::Pauses{false, false, false})) {
        case AttemptLog::Sent::Ended:
            return Answer::Failed;
        case AttemptLog::Sent::Again:
            return Answer::Again;
        case AttemptLog::Sent::Answered:
            break;
    }
    // A state reply has its whole shape; a caption or value holding "A" is data.
    const QByteArray code = Frame::stateCode(link_.response);
    if (code.isEmpty()) {
        return Answer::Data;
    }
    // Code 24 ends only a listing; during a value request it falls through to the final failed
    // attempt below.
    if (code == "24" && !values) {
        return Answer::Code24;
    }
    // Code 90 counts as busy only for values: the link pauses busyWaitMs, and the request is
    // repeated.
    if (code == "90" && values) {
        link_.pause(link_.pace.busyWaitMs);
        return Answer::Busy;
    }
    // Any other code counts as a failed attempt, and log_.failed tells whether attempts remain.
    return log_.failed(codeError()) ? Answer::Again : Answer::Failed;
}

bool ReadingExchange::stopNow() {
    // The answer is kept so that, after a false return, stopped() can tell a Stop from a failure.
    stopped_ = progress_.stopRequested();
    return stopped_;
}

bool ReadingExchange::listCaptions(const QByteArray& word, const QByteArray& start,
                                   QList<QByteArray>& items) {
    items.clear();
    log_.succeeded();
    log_.startStep();
    bool first = true;
    int requests = 0;
    for (;;) {
        if (stopNow()) {
            return false;
        }
        // A listing that never ends, or one that starts again for ever, is bounded.
        if (items.size() >= kMaxItems || ++requests > 2 * kMaxItems) {
            log_.failed(endlessListError());
            return false;
        }
        const QByteArray body =
            first ? Frame::body(link_.address, word, {start}) : Frame::body(link_.address, word);
        switch (once(body, false)) {
            case Answer::Failed:
                return false;
            case Answer::Again:
            case Answer::Busy:
                // The listing starts again from the start index.
                items.clear();
                first = true;
                continue;
            case Answer::Code24:
                return true;
            case Answer::Data:
                break;
        }
        const QByteArray& r = link_.response;
        const int open = static_cast<int>(r.indexOf(';'));
        const int close = static_cast<int>(r.lastIndexOf(';'));
        // The item is the text between the first and the last ';': "x;A1 Temp;C;;y" gives "A1
        // Temp;C;". With fewer than two ';' the item is empty, but it is still appended.
        items.append(close > open ? r.mid(open + 1, close - open - 1) : QByteArray());
        log_.startStep();
        first = false;
    }
}

bool ReadingExchange::readValues(const QByteArray& word, QList<QByteArray>& items) {
    items.clear();
    log_.succeeded();
    log_.startStep();
    for (;;) {
        if (stopNow()) {
            return false;
        }
        switch (once(Frame::body(link_.address, word), true)) {
            case Answer::Failed:
                return false;
            case Answer::Again:
            case Answer::Busy:  // asked again without using an attempt
            case Answer::Code24:
                continue;
            case Answer::Data:
                // A response with n ';' splits into n + 1 parts, empty fields kept, so n fields
                // remain after the tail goes.
                items = link_.response.split(';');
                items.removeLast();  // the check byte and CR
                return true;
        }
    }
}

}  // namespace k417
