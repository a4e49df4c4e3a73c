#include "link/RecordNumbers.h"

namespace k417 {

bool RecordNumbers::numberOf(const QByteArray& record, qint64& number) {
    // "...;NNNNNN;WORD" without CR LF: the six digits before the separator and code word.
    if (record.size() < 11) {
        return false;
    }
    qint64 n = 0;
    for (qsizetype i = record.size() - 11; i < record.size() - 5; ++i) {
        const char c = record[i];
        if (c < '0' || c > '9') {
            return false;
        }
        n = n * 10 + (c - '0');
    }
    number = n;
    return true;
}

void RecordNumbers::received(const QByteArray& record) {
    qint64 n = -1;
    const bool known = numberOf(record, n);
    if (receivedCount_ == 0) {
        // The first record asked for carries the number it was asked by, or the device counts
        // something else (its ring positions).
        ownNumbers_ = known && n == start_ % kModulus;
    }
    if (known && lastReceived_ >= 0) {
        const qint64 ahead = (n - lastReceived_ + kModulus) % kModulus;
        if (ahead > 1 && ahead < kModulus / 2) {
            pendingMissing_ += ahead - 1;
        }
    }
    ++receivedCount_;
    lastReceived_ = known ? n : -1;
    lastReceivedKey_ = record.left(17);
}

bool RecordNumbers::goesBack(const QByteArray& first) const {
    return receivedCount_ > 0 && first.left(17) < lastReceivedKey_;
}

RecordNumbers::Place RecordNumbers::placeOf(const QByteArray& record) const {
    qint64 n = -1;
    if (receivedCount_ == 0 || lastReceived_ < 0 || !numberOf(record, n)) {
        return Place::Unknown;
    }
    const qint64 ahead = (n - lastReceived_ + kModulus) % kModulus;
    if (ahead == 1) {
        return Place::Next;
    }
    return ahead == 0 || ahead >= kModulus / 2 ? Place::Behind : Place::Ahead;
}

bool RecordNumbers::isLastReceived(const QByteArray& record) const {
    qint64 n = -1;
    return receivedCount_ > 0 && numberOf(record, n) && n == lastReceived_ &&
           record.left(17) == lastReceivedKey_;
}

void RecordNumbers::passedEnd() {
    if (anyWritten_) {
        missing_ += pendingMissing_;
    }
    pendingMissing_ = 0;
}

void RecordNumbers::written(const QByteArray& record) {
    // Numbers skipped just before the first record written lay between a record before the
    // interval and one in it: they may have been in it too.
    if (anyWritten_ || receivedCount_ > 1) {
        missing_ += pendingMissing_;
    }
    anyWritten_ = true;
    pendingMissing_ = 0;
    qint64 n = -1;
    lastWritten_ = numberOf(record, n) ? n : -1;
    lastWrittenKey_ = record.left(17);
}

bool RecordNumbers::cameRound(const QByteArray& record) const {
    qint64 n = -1;
    if (lastWritten_ < 0 || !numberOf(record, n)) {
        return false;
    }
    const qint64 ahead = (n - lastWritten_ + kModulus) % kModulus;
    const bool numberBehind = ahead == 0 || ahead >= kModulus / 2;
    return numberBehind && record.left(17) <= lastWrittenKey_;
}

qint64 RecordNumbers::nextToAsk() const {
    if (receivedCount_ == 0) {
        return start_;
    }
    if (ownNumbers_ && lastReceived_ >= 0) {
        return (lastReceived_ + 1) % kModulus;
    }
    return (start_ + receivedCount_) % kModulus;
}

}  // namespace k417
