/*
 * Polls the device's current readings at a fixed period and prints each one on stdout as a
 * tab-separated line or as a compact JSON line. It runs until the count is reached, Ctrl-C, or a
 * failure. CurrentReadings is started inside the loop, ticked once a round, and stopped when the
 * captions change and again at the end. A link or file failure sets the exit status. A missing
 * reading or a failed stop sets it only while it is still zero.
 */
#include "PollCommand.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "CliCommands.h"
#include "CliOptions.h"
#include "CliProgress.h"
#include "LinkCommands.h"
#include "archive/RecordTime.h"
#include "link/RSN485.h"
#include "readings/CurrentReadings.h"
#include "readings/ReadingValue.h"
#include "reports/CsvExport.h"
#include "shell/ProgramFolder.h"

namespace k417 {

namespace {

const char kUsageLine[] = "poll [--period S] [--count N] [--json]";

// A reading's value as a script wants it: a number with a point, and beside it what the device
// marked ("a" for an emergency value such as "12a5", the marker itself for "--" or "**").
QJsonObject valueObject(const KN_WZ& e, const QString& sent) {
    // The value text is trimmed before ReadingValue::number looks at it. The flag is "a" for an
    // uncertain number, empty for a plain number, and the whole text when it is no number.
    const QString text = sent.trimmed();
    double y = 0;
    const bool number = ReadingValue::number(text, y);
    return QJsonObject{
        {"group", QString(e.caption.left(1))},
        {"caption", e.caption},
        {"unit", e.unit},
        {"value", number ? QJsonValue(y) : QJsonValue(QJsonValue::Null)},
        {"flag",
         number ? (ReadingValue::uncertain(text) ? QStringLiteral("a") : QString()) : text}};
}

QString line(const ReadingTables& tables, const ReadingTables::Values& v, bool json) {
    if (json) {
        return QString::fromUtf8(
            QJsonDocument(PollCommand::jsonLine(tables, v)).toJson(QJsonDocument::Compact));
    }
    // The first field is the date and time. Each element then adds caption=value and its unit
    // after a space: caption "P", value " 3.2 " and unit "bar" give "P=3.2 bar". An element with
    // no value gives an empty value.
    QStringList fields{v.ep3 + QLatin1Char(' ') + v.ep4};
    for (int i = 0; i < tables.elements.size(); ++i) {
        const KN_WZ& e = tables.elements[i];
        fields << e.caption + QLatin1Char('=') + v.elementValues.value(i).trimmed() +
                      (e.unit.isEmpty() ? QString() : QLatin1Char(' ') + e.unit);
    }
    return fields.join(QLatin1Char('\t'));
}

}  // namespace

QJsonObject PollCommand::jsonLine(const ReadingTables& tables, const ReadingTables::Values& v) {
    // Every value in the device's order, duplicate captions included.
    QJsonArray values;
    QJsonArray totals;
    for (int i = 0; i < tables.elements.size(); ++i) {
        (i < tables.processCount ? values : totals)
            .append(valueObject(tables.elements[i], v.elementValues.value(i)));
    }
    QJsonObject o{{"device", v.ep1}, {"date", v.ep3},    {"time", v.ep4},       {"clock", v.ep5},
                  {"status", v.ep2}, {"values", values}, {"totalisers", totals}};
    RecordTime t;
    // The timestamp key is present only when the date and time parse as a record time. It is
    // absent, not null, when they do not.
    if (t.parse((v.ep3 + QLatin1Char(' ') + v.ep4).toLatin1())) {
        o["timestamp"] =
            QString::fromLatin1(CsvExport::isoTime(v.ep3.toLatin1(), v.ep4.toLatin1()));
    }
    return o;
}

int PollCommand::run(const QStringList& linkOptions, const QStringList& args) {
    CliOptions a;
    if (!a.parse(args, {"--json"}, {"--period", "--count"}) || !a.positional.isEmpty()) {
        return CliCommands::usage(kUsageLine);
    }
    QString message;
    QString caption;
    // Without --period the text "5" is used. A result of 0 means the period was refused, with
    // message set.
    const int period = CurrentReadings::period(
        a.has("--period") ? a.value("--period") : QStringLiteral("5"), &message, &caption);
    if (period == 0) {
        CliOptions::err(message);
        return CliCommands::kUsage;
    }
    bool ok = true;
    // -1 means no limit on the number of readings.
    const int count = a.has("--count") ? a.value("--count").toInt(&ok) : -1;
    if (!ok || (a.has("--count") && count < 1)) {
        return CliCommands::usage("--count takes a number of readings from 1");
    }
    QString problem;
    auto link = LinkCommands::makeLink(linkOptions, problem);
    if (!link) {
        return CliCommands::usage(qPrintable(problem));
    }
    CliProgress::stopOnInterrupt();
    CliProgress progress;
    CurrentReadings readings(*link, ProgramFolder::path());
    const bool json = a.has("--json");
    int status = 0;
    int done = 0;
    // Each stop (the end, Ctrl-C, a failure) leaves "STOP" in both files.
    auto stop = [&] {
        // A failed stop is told and sets kWriteFailed only when no status was set before.
        QString why;
        if (!readings.stop(&why)) {
            CliOptions::err(why);
            status = status ? status : CliCommands::kWriteFailed;
        }
    };
    auto fail = [&](const CurrentReadings::Failure& f) {
        CliOptions::err(f.text.trimmed().isEmpty() ? f.status : f.text.trimmed());
        // The caption "FILE ERROR !!!" marks a file failure and gives kWriteFailed. Any other
        // failure gives kLinkFailed.
        return f.caption == QLatin1String("FILE ERROR !!!") ? CliCommands::kWriteFailed
                                                            : LinkCommands::kLinkFailed;
    };
    bool started = false;
    int changesInRow = 0;
    // The period in slices, so Ctrl-C ends the wait at once.
    auto waitPeriod = [&] {
        QElapsedTimer waited;
        waited.start();
        // Waits in slices of at most 100 ms. A period of 5 is 5000 ms, about 50 pauses, and the
        // last slice is only what is left.
        while (!progress.stopRequested() && waited.elapsed() < qint64(period) * 1000) {
            link->pause(int(qMin<qint64>(100, qint64(period) * 1000 - waited.elapsed())));
        }
    };
    while (!progress.stopRequested() && (count < 0 || done < count)) {
        CurrentReadings::Failure failure;
        if (!started) {
            // The readings are started again after every change of captions.
            if (!readings.start(progress, failure)) {
                // A start stopped by the user is no failure and leaves the status as it was.
                if (!failure.stopped) {
                    status = fail(failure);
                }
                break;
            }
            started = true;
        }
        ReadingTables::Values values;
        const CurrentReadings::Tick t = readings.tick(progress, failure, values);
        if (t == CurrentReadings::Tick::Stopped) {
            break;
        }
        if (t == CurrentReadings::Tick::Failed) {
            status = fail(failure);
            break;
        }
        if (t == CurrentReadings::Tick::Changed) {
            // The device's captions changed: they are read again, the tick not counted; a
            // device that says so at every reading is asked again only after a period.
            stop();
            started = false;
            // changesInRow is reset only by a tick that is not Changed. Once it reaches
            // kChangesInRow, every further change also waits a period before reading again.
            if (++changesInRow >= CurrentReadings::kChangesInRow) {
                CliOptions::err(CurrentReadings::changingStatus(period));
                waitPeriod();
            }
            continue;
        }
        // Every tick that was not Changed counts toward --count, an incomplete reading included.
        changesInRow = 0;
        if (t == CurrentReadings::Tick::Read) {
            CliOptions::out(line(readings.tables, values, json) + QLatin1Char('\n'));
            // The flush lets a reader on a pipe get each line as soon as it is printed.
            std::fflush(stdout);
        } else {
            // Told on stderr, and the run ends non-zero: a script sees a reading was missing.
            CliOptions::err(CurrentReadings::incompleteStatus());
            if (status == 0) {
                status = CliCommands::kCorrupted;
            }
        }
        ++done;
        // No wait follows the last counted reading.
        if (count >= 0 && done >= count) {
            break;
        }
        waitPeriod();
    }
    // This runs on every way out of the loop. A failed stop can still turn a zero status into
    // kWriteFailed.
    stop();
    return status;
}

}  // namespace k417
