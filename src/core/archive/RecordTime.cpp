/*
 * Parses the fixed "yy-mm-dd?hh:nn:ss" timestamp digit by digit and checks the day against the
 * month's length in that year. It counts seconds from 2000-01-01 with a closed-form count of leap
 * days.
 */
#include "archive/RecordTime.h"

namespace k417 {

namespace {

bool two(const char* p, int& out) {
    if (p[0] < '0' || p[0] > '9' || p[1] < '0' || p[1] > '9') {
        return false;
    }
    out = (p[0] - '0') * 10 + (p[1] - '0');
    return true;
}

bool leap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysIn(int y, int m) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // parse reaches this only after checking that month is 1..12, because kDays is indexed by m -
    // 1.
    return m == 2 && leap(y) ? 29 : kDays[m - 1];
}

}  // namespace

bool RecordTime::parse(const char* t, int size) {
    if (size < 17 || t[2] != '-' || t[5] != '-' || t[11] != ':' || t[14] != ':') {
        return false;
    }
    int yy = 0;
    if (!two(t, yy) || !two(t + 3, month) || !two(t + 6, day) || !two(t + 9, hour) ||
        !two(t + 12, minute) || !two(t + 15, second)) {
        return false;
    }
    year = 2000 + yy;
    return month >= 1 && month <= 12 && day >= 1 && day <= daysIn(year, month) && hour < 24 &&
           minute < 60 && second < 60;
}

qint64 RecordTime::toSeconds() const {
    static constexpr int kBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    // Leap years before y under the Gregorian rule. For 2024 this is 505 - 20 + 5 = 490, less 484
    // for 2000, which gives the 6 leap days of 2000 to 2020.
    auto leapsBefore = [](int y) { return (y - 1) / 4 - (y - 1) / 100 + (y - 1) / 400; };
    // kBefore holds the days before each month in a common year; the extra day counts only after
    // February of a leap year.
    qint64 days = 365LL * (year - 2000) + leapsBefore(year) - leapsBefore(2000) +
                  kBefore[month - 1] + (month > 2 && leap(year) ? 1 : 0) + day - 1;
    return ((days * 24 + hour) * 60 + minute) * 60 + second;
}

QDateTime RecordTime::toDateTime() const {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
}

}  // namespace k417
