#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace k417 {

// The device's record numbers as an archive read meets them: the number to ask for when a
// packet was lost, and whether the ring has come round to records already written.
class RecordNumbers {
  public:
    static constexpr qint64 kModulus = 1000000;  // record numbers wrap from 999999 to 000000

    // start: the device's number of the first record asked for (from the search).
    explicit RecordNumbers(qint64 start) : start_(start) {}

    // Every record of an accepted packet, in order, written or not.
    void received(const QByteArray& record);
    // A record written to the file.
    void written(const QByteArray& record);
    // A record received after the interval's end: numbers skipped since the last record
    // written lay between it and the end, so they count as missing.
    void passedEnd();
    // A record numbered at or behind the last one written and not newer than it: the device
    // has come round to records read already. A clock set back (numbers go on) or a counter
    // started again (times go on) is not that.
    bool cameRound(const QByteArray& record) const;
    // The device's number of the first record not yet received.
    qint64 nextToAsk() const;
    // Where a record's own number lies from the last record received: the next one, further
    // on (records missing between), at or behind it (received already), or not told.
    enum class Place { Next, Ahead, Behind, Unknown };
    Place placeOf(const QByteArray& record) const;
    // For a record without a number: older than the last one received.
    bool goesBack(const QByteArray& first) const;
    // The last record received is this one (its number and time).
    bool isLastReceived(const QByteArray& record) const;
    const QByteArray& lastReceivedKey() const { return lastReceivedKey_; }
    // The last record received's own number; -1 when it had none.
    qint64 lastReceivedNumber() const { return lastReceived_; }
    qint64 receivedCount() const { return receivedCount_; }
    // Records missing from the interval: numbers skipped from one record received to the next
    // (a number going back is a counter started again) between the record before the first
    // one written and the record after the last one written.
    qint64 missing() const { return missing_; }
    // The device asks for records by their own numbers (learnt from the first record).
    bool ownNumbers() const { return ownNumbers_; }

    // The record's own number (its six digits before the code word); false when they are not
    // digits.
    static bool numberOf(const QByteArray& record, qint64& number);

  private:
    qint64 start_;
    qint64 receivedCount_ = 0;
    bool ownNumbers_ = false;  // the device asks by the records' own numbers
    qint64 lastReceived_ = -1;
    QByteArray lastReceivedKey_;
    qint64 lastWritten_ = -1;
    QByteArray lastWrittenKey_;
    bool anyWritten_ = false;
    qint64 pendingMissing_ = 0;  // skipped since the last record written
    qint64 missing_ = 0;
};

}  // namespace k417
