#pragma once

#include <QByteArray>
#include <QDateTime>

namespace k417 {

// The timestamp at the start of every record, "yy-mm-dd;hh:nn:ss" (the separator at
// position 9 may be any character). Years mean 2000-2099. Parsed from its digits into a
// plain date-time: the device's clock as it is, with no time zone applied.
class RecordTime {
  public:
    int year = 0;  // four digits
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;

    // False when the 17 characters are not a valid date and time.
    bool parse(const char* text, int size);
    bool parse(const QByteArray& text) {
        return parse(text.constData(), static_cast<int>(text.size()));
    }

    // Seconds since 2000-01-01 00:00:00, for comparing and sorting.
    qint64 toSeconds() const;
    // Seconds since 1970 of the device's clock read as UTC: the graphs' X values.
    double sinceEpoch() const { return 946684800.0 + double(toSeconds()); }
    // A date-time in UTC spec, so no daylight-saving gap can shift or drop it.
    QDateTime toDateTime() const;
};

}  // namespace k417
