/*
 * Validates a from/to pair of record keys and selects the records between them. check() classifies
 * the interval, and message() and caption() turn that result into the panel's texts. run() gives
 * SelectionFrame a per-record callback that writes each record whose key lies in [fromKey, toKey].
 * Keys are compared as bytes, which orders them correctly only for the fixed "yy-mm-dd;hh:nn:ss"
 * form.
 */
#include "selection/DateSelection.h"

#include "selection/SelectionFrame.h"

namespace k417 {

DateSelection::Check DateSelection::check(const QByteArray& fromKey, const QByteArray& toKey) {
    if (fromKey == toKey) {
        return Check::SameMoment;
    }
    // left(8) is the "yy-mm-dd" date; mid(9) skips the separator at index 8 and yields the time.
    // For example, from "24-05-01;12:00:00" to "24-05-01;08:00:00" has equal dates and "12:00:00"
    // > "08:00:00", so the result is TimeOrder.
    const QByteArray fromDate = fromKey.left(8);
    const QByteArray toDate = toKey.left(8);
    if (fromDate > toDate) {
        return Check::DateOrder;
    }
    if (fromDate == toDate && fromKey.mid(9) > toKey.mid(9)) {
        return Check::TimeOrder;
    }
    return Check::Ok;
}

QString DateSelection::message(Check check) {
    switch (check) {
        case Check::SameMoment:
            return QStringLiteral(
                "To select records from date to date\nchoose time interval for records.\nDATE and "
                "TIME of the begining record must not\nbe the same as DATE and TIME of the "
                "ending.");
        case Check::DateOrder:
            return QStringLiteral(
                "STARTING DATE - first record\nmust be earlier than\nENDING DATE - last record.\n");
        case Check::TimeOrder:
            return QStringLiteral(
                "STARTING TIME - first record\nmust be earlier than\nENDING TIME - last record.\n");
        case Check::Ok:
            break;
    }
    return QString();
}

QString DateSelection::caption(Check check) {
    switch (check) {
        case Check::SameMoment:
            return QStringLiteral("TIME INTERVAL ERROR !!!");
        case Check::DateOrder:
            return QStringLiteral("DATE SETTING ERROR !!!");
        case Check::TimeOrder:
            return QStringLiteral("TIME SETTING ERROR !!!");
        case Check::Ok:
            break;
    }
    return QString();
}

SelectionResult DateSelection::run(const SelectionSource& source, const QByteArray& fromKey,
                                   const QByteArray& toKey, const QString& target,
                                   Progress& progress) {
    SelectionFrame frame(source, progress, QStringLiteral("Searching records by time. Wait..."),
                         QStringLiteral("Search for records by time complete."));
    const qint64 length = source.recordLength;
    return frame.run(target, [&](const char* record, SelectionOutput& out) {
        // fromRawData wraps the record bytes without copying them. A record shorter than 17 bytes
        // gives a shorter key, which compares lower than a full key with the same start.
        const QByteArray key =
            QByteArray::fromRawData(record, static_cast<int>(qMin<qint64>(17, length)));
        if (key >= fromKey && key <= toKey) {
            out.writeRecord(record, length);
        }
        return true;
    });
}

}  // namespace k417
