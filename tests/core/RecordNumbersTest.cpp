// The record numbers an archive read goes by: which to ask for after a lost packet, and when
// the ring has come round.
#include <gtest/gtest.h>

#include "link/ArchiveRead.h"
#include "link/RecordNumbers.h"

using namespace k417;

namespace {

// A main archive record without CR LF: its time, a value, its number, a code word.
QByteArray record(const char* time, int number, char separator = ';') {
    return QByteArray("24-01-01;") + time + ";0;H;1,0;" +
           QByteArray::number(number).rightJustified(6, '0') + separator + "ABCD";
}

}  // namespace

TEST(RecordNumbers, TheNumberOfARecord) {
    qint64 n = -1;
    EXPECT_TRUE(RecordNumbers::numberOf(record("00:00:00", 123), n));
    EXPECT_EQ(n, 123);
    // Whatever separates the number from the code word.
    EXPECT_TRUE(RecordNumbers::numberOf(record("00:00:00", 999999, '|'), n));
    EXPECT_EQ(n, 999999);
    EXPECT_FALSE(RecordNumbers::numberOf("24-01-01;00:00:00;0;H;1,0;0x0123;ABCD", n));
    EXPECT_FALSE(RecordNumbers::numberOf("short", n));
}

TEST(RecordNumbers, WhatToAskForAfterALostPacket) {
    // A device that asks by the records' own numbers: they wrap from 999999 to 000000.
    RecordNumbers own(999998);
    EXPECT_EQ(own.nextToAsk(), 999998);
    own.received(record("00:00:00", 999998));
    own.received(record("00:01:00", 999999));
    EXPECT_TRUE(own.ownNumbers());
    EXPECT_EQ(own.nextToAsk(), 0);
    own.received(record("00:02:00", 0));
    EXPECT_EQ(own.nextToAsk(), 1);
    // A device that counts its ring positions: the start and the records received since.
    RecordNumbers positions(40);
    positions.received(record("00:00:00", 41));
    positions.received(record("00:01:00", 42));
    EXPECT_FALSE(positions.ownNumbers());
    EXPECT_EQ(positions.nextToAsk(), 42);
}

TEST(RecordNumbers, TheRingHasComeRound) {
    struct Case {
        const char* name;
        QByteArray next;
        bool round;
    } cases[] = {
        {"the next record", record("00:03:00", 11), false},
        {"a record given again", record("00:02:00", 10), true},
        {"an older record behind it", record("00:00:00", 8), true},
        {"a clock set back: numbers go on", record("00:00:30", 11), false},
        {"a counter started again: times go on", record("00:03:00", 1), false},
        {"numbers wrap", record("00:03:00", 0), false},
    };
    for (const Case& c : cases) {
        RecordNumbers numbers(8);
        for (const QByteArray& r :
             {record("00:00:00", 8), record("00:01:00", 9), record("00:02:00", 10)}) {
            numbers.received(r);
            numbers.written(r);
        }
        if (QByteArray(c.name) == "numbers wrap") {
            const QByteArray last = record("00:02:30", 999999);
            numbers.received(last);
            numbers.written(last);
        }
        EXPECT_EQ(numbers.cameRound(c.next), c.round) << c.name;
    }
    // Nothing written yet: nothing has come round.
    EXPECT_FALSE(RecordNumbers(0).cameRound(record("00:00:00", 0)));
}

TEST(ArchiveRead, TheEndMessageSaysWhatWasWritten) {
    EXPECT_EQ(ArchiveRead::writtenSummary(0, "", ""),
              "No record lies in the selected time interval.");
    EXPECT_EQ(ArchiveRead::writtenSummary(1, "24-01-01;00:00:00", "24-01-01;00:00:00"),
              "1 record written, from 24-01-01 00:00:00 to 24-01-01 00:00:00.");
    EXPECT_EQ(ArchiveRead::writtenSummary(2000, "24-01-01;00:00:00", "24-01-02;09:19:00"),
              "2000 records written, from 24-01-01 00:00:00 to 24-01-02 09:19:00.");
}
