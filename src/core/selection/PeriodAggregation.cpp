/*
 * Turns the records of a main archive into one record per run of consecutive data records that
 * share a period prefix, holding each channel's minimum, maximum or average over that run. The
 * visitor given to SelectionFrame parses every channel field into current, then seeds a new period
 * from it, folds it into the open period, or writes the open period and seeds a new one. The
 * finisher writes the last open period. Records are not sorted here, so a period that comes back
 * later in the file yields a second record.
 */
#include "selection/PeriodAggregation.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "archive/RecordLayout.h"
#include "archive/RecordStatus.h"
#include "archive/RecordTime.h"
#include "selection/SelectionFrame.h"

namespace k417 {

namespace {

// Two records share a period when their first prefix characters match. In the 22-character output
// beginning, replacement overwrites the characters from prefix on, and the length stays the same.
struct PeriodShape {
    int prefix;               // characters that identify the period
    const char* replacement;  // written after them
};

// For Hour, characters 11 to 17 become ":00:00;", so a beginning "24-03-15;10:27:43;" is stamped
// "24-03-15;10:00:00;". Month also sets the day to 01, and Day writes ';' at character 8.
PeriodShape shapeOf(PeriodAggregation::Period p) {
    switch (p) {
        case PeriodAggregation::Period::Minute:
            return {14, ":00;"};
        case PeriodAggregation::Period::Hour:
            return {11, ":00:00;"};
        case PeriodAggregation::Period::Day:
            return {8, ";00:00:00;"};
        case PeriodAggregation::Period::Month:
            return {5, "-01;00:00:00;"};
    }
    return {14, ":00;"};
}

// One channel field of the visited record: its six characters as they will be output, whether it
// held a value, and that value as a float.
struct Value {
    char text[6];
    bool valid = false;
    float number = 0;
};

}  // namespace

// The item must split on '_' into exactly two known words. When only the second word is unknown,
// function is already set by the time false is returned.
bool PeriodAggregation::fromItem(const QString& item, Function& function, Period& period) {
    const QStringList parts = item.split('_');
    if (parts.size() != 2) {
        return false;
    }
    if (parts[0] == QLatin1String("MIN")) {
        function = Function::Minimum;
    } else if (parts[0] == QLatin1String("MAX")) {
        function = Function::Maximum;
    } else if (parts[0] == QLatin1String("SRD")) {
        function = Function::Average;
    } else {
        return false;
    }
    if (parts[1] == QLatin1String("min")) {
        period = Period::Minute;
    } else if (parts[1] == QLatin1String("godz")) {
        period = Period::Hour;
    } else if (parts[1] == QLatin1String("doba")) {
        period = Period::Day;
    } else if (parts[1] == QLatin1String("mies")) {
        period = Period::Month;
    } else {
        return false;
    }
    return true;
}

QString PeriodAggregation::workingText(Function f) {
    switch (f) {
        case Function::Minimum:
            return QStringLiteral("Searching minimum values in progress. Wait...");
        case Function::Maximum:
            return QStringLiteral("Searching maximum values in progress. Wait...");
        case Function::Average:
            return QStringLiteral("Averaging data. Wait...");
    }
    return QString();
}

QString PeriodAggregation::doneText(Function f) {
    switch (f) {
        case Function::Minimum:
            return QStringLiteral("Search for minimal value data is complete.");
        case Function::Maximum:
            return QStringLiteral("Search for maximal value data is complete.");
        case Function::Average:
            return QStringLiteral("Averaging data is complete.");
    }
    return QString();
}

QString PeriodAggregation::corruptedMessage(Function f) {
    return f == Function::Average
               ? QStringLiteral(
                     "Selected data file\nis not correct archive file\nor contains corrupted data.")
               : QStringLiteral(
                     "Selected data file\nis not correct archive file\nor contain corrupted data.");
}

QString PeriodAggregation::nothingMessage(Function f) {
    return f == Function::Average ? QStringLiteral(
                                        "No data records which\ncome from calculating "
                                        "averages for\nselected time intervals.")
                                  : SelectionFrame::nothingFoundMessage();
}

QString PeriodAggregation::nothingCaption(Function f) {
    return f == Function::Average ? QStringLiteral("WARNING!!") : QStringLiteral("WARNING !!!");
}

// The value is rounded to thousandths and printed as the integer part, a comma and three digits,
// then cut to six characters: 3.14159 gives "03,142", -2.5 gives "-2,500", and 123.4 gives
// "123,400", cut to "123,40".
QByteArray PeriodAggregation::averageText(float value) {
    const double v = static_cast<double>(value);
    const long long thousandths = std::llround(std::fabs(v) * 1000.0);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%s%0*lld,%03lld", v < 0 ? "-" : "", v < 0 ? 1 : 2,
                  thousandths / 1000, thousandths % 1000);
    return QByteArray(buf).left(6);
}

SelectionResult PeriodAggregation::run(const SelectionSource& source, Function function,
                                       Period period, const QString& target, Progress& progress) {
    SelectionFrame frame(source, progress, workingText(function), doneText(function));
    const qint64 length = source.recordLength;
    const int channels = source.channels;
    const PeriodShape shape = shapeOf(period);
    const int replacement = static_cast<int>(std::strlen(shape.replacement));

    // Per channel, best keeps the minimum or maximum text, and counts and sums keep the average's
    // running count and total. openPeriod resets all of them.
    std::vector<Value> current(static_cast<size_t>(channels));
    std::vector<Value> best(static_cast<size_t>(channels));
    std::vector<int> counts(static_cast<size_t>(channels));
    std::vector<float> sums(static_cast<size_t>(channels));
    bool open = false;
    QByteArray prefix;     // the open period's first characters
    QByteArray beginning;  // the first 22 characters of its output record
    QByteArray end;        // "000000", the separator, "----", CR LF
    QByteArray record;
    RecordTime t;

    // The record is the stamped beginning, then six characters and ';' per channel, then end, so
    // its length equals needed. A channel with no value in the whole period gets "------".
    auto writePeriod = [&](SelectionOutput& out) {
        record = beginning;
        for (int k = 0; k < channels; ++k) {
            if (function == Function::Average) {
                record += counts[k] == 0 ? QByteArray("------")
                                         : averageText(sums[k] / static_cast<float>(counts[k]));
            } else if (best[k].valid) {
                record.append(best[k].text, 6);
            } else {
                record += "------";
            }
            record += ';';
        }
        record += end;
        out.writeRecord(record.constData(), record.size());
    };
    // This must run after current has been filled from rec, because the new period is seeded from
    // it. end copies the source's character seven from the record's end and places it between
    // "000000" and "----".
    auto openPeriod = [&](const char* rec) {
        open = true;
        prefix = QByteArray(rec, shape.prefix);
        beginning = QByteArray(rec, 22);
        beginning.replace(shape.prefix, replacement, shape.replacement);
        end = QByteArray("000000") + rec[length - 7] + "----\r\n";
        for (int k = 0; k < channels; ++k) {
            best[k] = current[k];
            counts[k] = current[k].valid ? 1 : 0;
            sums[k] = current[k].valid ? current[k].number : 0.0f;
        }
    };

    // With 4 channels, a record must hold at least 22 + 28 + 13 = 63 characters, which is the
    // length of each period record.
    const qint64 needed = 22 + 7LL * channels + 13;
    RecordLayout layout(FileKind::Main, length);
    return frame.run(
        target,
        [&](const char* rec, SelectionOutput& out) {
            // Short records and records without data are passed over, and they do not close the
            // open period.
            if (length < 22 || !RecordStatus::hasData(rec[RecordLayout::kStatus])) {
                return true;
            }
            // The time must parse even though periods are matched by prefix text alone; a failure
            // stops the run as corrupted.
            if (length < needed || !t.parse(rec, RecordLayout::kTimeSize)) {
                return false;
            }
            layout.begin(rec);
            for (int k = 0; k < channels; ++k) {
                Value& v = current[k];
                const char* field = nullptr;
                int size = 0;
                if (!layout.field(k, field, size) || size != 6) {
                    return false;
                }
                std::memcpy(v.text, field, 6);
                for (char& c : v.text) {
                    if (c == 'a') {
                        c = ',';
                        break;
                    }
                }
                // This is cleared before the checks so that a field without a value does not keep
                // the previous record's value.
                v.valid = false;
                if (RecordLayout::noValue(field, size)) {
                    continue;
                }
                double number = 0;
                if (!RecordLayout::value(field, size, number)) {
                    return false;
                }
                v.valid = true;
                v.number = static_cast<float>(number);
            }
            if (!open) {
                openPeriod(rec);
            } else if (std::memcmp(rec, prefix.constData(), static_cast<size_t>(shape.prefix)) ==
                       0) {
                // A valid value is added to the average, or it replaces best when best is empty or
                // the value is strictly smaller (Minimum) or greater (Maximum). On a tie, the
                // earlier text is kept.
                for (int k = 0; k < channels; ++k) {
                    const Value& v = current[k];
                    if (!v.valid) {
                        continue;
                    }
                    if (function == Function::Average) {
                        ++counts[k];
                        sums[k] += v.number;
                    } else if (!best[k].valid ||
                               (function == Function::Minimum ? v.number < best[k].number
                                                              : v.number > best[k].number)) {
                        best[k] = v;
                    }
                }
            } else {
                // The open period's record is written before the new period is seeded from this
                // record.
                writePeriod(out);
                openPeriod(rec);
            }
            return true;
        },
        [&](SelectionOutput& out) {
            // With no data record at all, nothing is written and the frame reports nothing found.
            if (open) {
                writePeriod(out);
            }
        });
}

}  // namespace k417
