/*
 * Checks the parsers for value fields, six-digit record numbers and "yy-mm-dd;hh:nn:ss" times
 * against tables of good and bad text. The number is checked only where parsing is expected to
 * succeed.
 */
#include <gtest/gtest.h>

#include "archive/RecordTime.h"
#include "archive/ValueText.h"

using namespace k417;

// Fields of dashes, stars or blanks, or with more than one separator or a trailing letter, give no
// value.
TEST(ValueText, FieldsToNumbers) {
    struct Case {
        QByteArray text;
        bool has;
        double value;
    } cases[] = {
        {" 83,50", true, 83.5},   {"83a5", true, 83.5}, {"  -9,5", true, -9.5},
        {"1234.5", true, 1234.5}, {"    12", true, 12}, {"99999", true, 99999},
        {"------", false, 0},     {"---A--", false, 0}, {"---||--", false, 0},
        {" **,**", false, 0},     {"12**", false, 0},   {"      ", false, 0},
        {"1,2,3", false, 0},      {"12x", false, 0},    {"", false, 0},
    };
    for (const Case& c : cases) {
        double v = -1;
        EXPECT_EQ(ValueText::toNumber(c.text, v), c.has) << c.text.constData();
        if (c.has) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.text.constData();
        }
    }
}

// Surrounding blanks are allowed, but a sign or an exponent is not.
TEST(ValueText, RecordNumbers) {
    struct Case {
        QByteArray text;
        bool ok;
        qint64 value;
    } cases[] = {
        {"000010", true, 10}, {"999999", true, 999999}, {"123", true, 123},
        {" 42 ", true, 42},   {"00x001", false, 0},     {"", false, 0},
        {"  ", false, 0},     {"+-1", false, 0},        {"1e3", false, 0},
    };
    for (const Case& c : cases) {
        qint64 v = -1;
        EXPECT_EQ(ValueText::toInteger(c.text, v), c.ok) << c.text.constData();
        if (c.ok) {
            EXPECT_EQ(v, c.value);
        }
    }
}

// A two-digit year is read as 20yy, and date and time may be parted by ';' or a space.
TEST(RecordTime, TwoDigitYearsAreThisCentury) {
    RecordTime t;
    ASSERT_TRUE(t.parse(QByteArray("00-02-29;12:34:56")));
    EXPECT_EQ(t.toDateTime(), QDateTime(QDate(2000, 2, 29), QTime(12, 34, 56), Qt::UTC));
    ASSERT_TRUE(t.parse(QByteArray("99-12-31 23:59:59")));
    EXPECT_EQ(t.year, 2099);
    RecordTime a;
    RecordTime b;
    ASSERT_TRUE(a.parse(QByteArray("24-02-28;23:59:59")));
    ASSERT_TRUE(b.parse(QByteArray("24-03-01;00:00:00")));
    // 2024 is a leap year, so 02-28 23:59:59 to 03-01 00:00:00 spans 29 February plus one second.
    EXPECT_EQ(b.toSeconds() - a.toSeconds(), 86400 + 1);
    EXPECT_EQ(a.toSeconds(),
              QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC).secsTo(a.toDateTime()));
    // A 29 February in 2001 (no leap year), month 13, hour 24, a one-digit month and missing
    // seconds are all refused.
    for (const char* bad : {"01-02-29;00:00:00", "24-13-01;00:00:00", "24-01-01;24:00:00",
                            "24-1-01;00:00:00", "24-01-01;00:00"}) {
        EXPECT_FALSE(t.parse(QByteArray(bad))) << bad;
    }
}
