/*
 * Drives the periodic reading of one device. start opens the link, lists the value and totaliser
 * captions, writes each list as the header of its exchange file and builds the tables from them.
 * tick then reads both value sets, writes each snapshot after its header and fills the tables.
 * Each call uses its own ReadingExchange, and transmissionFailed or written turn any failure into
 * a Failure and a red status. start has to come first, since tick writes after its headers and
 * fills its tables.
 */
#include "readings/CurrentReadings.h"

#include <QDir>

#include "link/AttemptLog.h"
#include "link/RSN485.h"
#include "link/RequestFailure.h"
#include "readings/ReadingExchange.h"
#include "shell/Progress.h"
#include "shell/WriteFailure.h"

namespace k417 {

CurrentReadings::CurrentReadings(RSN485& link, const QString& folder)
    : valuesFile(QDir(folder).filePath(QStringLiteral("dane.dat"))),
      totalsFile(QDir(folder).filePath(QStringLiteral("sumatory.dat"))),
      link_(link) {}

void CurrentReadings::transmissionFailed(Progress& progress, Failure& failure,
                                         const ReadingExchange& exchange) {
    // Stop is no failure: the Failure goes back to its defaults with only stopped set, and no
    // status is shown.
    if (exchange.stopped()) {
        failure = Failure{};
        failure.stopped = true;
        return;
    }
    const QString& errors = exchange.errors();
    // The attempts' collected errors become the box text, shown with the error icon.
    failure = Failure{AttemptLog::terminatedStatus(), true, true, errors, AttemptLog::caption()};
    progress.setStatus(failure.status, Progress::Tone::Failed);
}

bool CurrentReadings::written(ExchangeFile& file, bool ok, Progress& progress, Failure& failure) {
    if (ok) {
        return true;
    }
    // The status and the box text are both the file's path with its error; start and tick end at
    // the first file that fails.
    failure =
        Failure{WriteFailure::message(file.path(), file.error()), true, true,
                WriteFailure::message(file.path(), file.error()), QStringLiteral("FILE ERROR !!!")};
    progress.setStatus(failure.status, Progress::Tone::Failed);
    return false;
}

int CurrentReadings::period(const QString& text, QString* message, QString* caption) {
    bool ok = false;
    // The sign is dropped, so "-5" gives 5. Text that is no integer returns 0 early with the
    // format message; "0" falls through, sets the value message and also returns 0, so callers
    // need test only for 0.
    const int value = qAbs(text.trimmed().toInt(&ok));
    if (!ok) {
        *message = QStringLiteral("Invalid definition of period\ntime at current reading .");
        *caption = QStringLiteral("TIME FORMAT ERROR !!!");
        return 0;
    }
    if (value == 0) {
        *message = QStringLiteral("Invalid value of period\ntime at current reading .");
        *caption = QStringLiteral("TIME VALUE ERROR !!!");
    }
    return value;
}

bool CurrentReadings::start(Progress& progress, Failure& failure) {
    // A restart begins from empty tables and a zero count, since the caption adders only append.
    tables.clear();
    counter = 0;
    progress.setStatus(startStatus(), Progress::Tone::Working);
    progress.pump();
    RequestFailure open;
    if (!RequestFailure::openLink(link_, progress, open,
                                  QStringLiteral("Serial port COM opening error!"))) {
        // A link that does not open is shown in a box with the warning icon rather than the error
        // icon.
        failure = Failure{open.status, true, false, open.text, open.caption};
        return false;
    }
    ReadingExchange exchange(link_, progress);
    QList<QByteArray> items;
    // Value captions are listed from index "00" and totaliser captions from "001", matching their
    // two- and three-digit codes.
    if (!exchange.listCaptions("D_H", "00", items)) {
        transmissionFailed(progress, failure, exchange);
        return false;
    }
    if (!written(valuesFile, valuesFile.writeHeader(items), progress, failure)) {
        return false;
    }
    // The value captions go into the tables before the totaliser list is asked for, because
    // addTotaliserCaptions attaches totalisers to the rows these make.
    tables.addValueCaptions(items);
    if (!exchange.listCaptions("T_H", "001", items)) {
        transmissionFailed(progress, failure, exchange);
        return false;
    }
    if (!written(totalsFile, totalsFile.writeHeader(items), progress, failure)) {
        return false;
    }
    tables.addTotaliserCaptions(items);
    return true;
}

CurrentReadings::Tick CurrentReadings::tick(Progress& progress, Failure& failure,
                                            ReadingTables::Values& values) {
    progress.setStatus(tickStatus(), Progress::Tone::Working);
    progress.pump();
    ReadingExchange exchange(link_, progress);
    // One request, its snapshot in its exchange file, and the change flag; false ends the tick
    // with result.
    Tick result = Tick::Read;
    auto step = [&](const char* word, ExchangeFile& file, QList<QByteArray>& items) {
        if (!exchange.readValues(word, items)) {
            transmissionFailed(progress, failure, exchange);
            result = failure.stopped ? Tick::Stopped : Tick::Failed;
            return false;
        }
        if (!written(file, file.writeSnapshot(items), progress, failure)) {
            result = Tick::Failed;
            return false;
        }
        // A field 1 of "X" flags changed captions. The snapshot is already written by then, and
        // after a "D" response the totalisers are not asked.
        if (items.value(1) == "X") {
            result = Tick::Changed;
            return false;
        }
        return true;
    };
    QList<QByteArray> d;
    QList<QByteArray> t;
    if (!step("D", valuesFile, d) || !step("T", totalsFile, t)) {
        return result;
    }
    // With fewer fields than captions the counter is not advanced and the tables keep their last
    // values, though both snapshots are already written.
    if (!tables.fill(d, t, values)) {
        progress.setStatus(incompleteStatus(), Progress::Tone::Failed);
        return Tick::Incomplete;
    }
    ++counter;
    progress.setStatus(readStatus(), Progress::Tone::Done);
    return Tick::Read;
}

bool CurrentReadings::stop(QString* why) {
    bool ok = true;
    // Both files are tried even when the first one fails; why ends up holding the last failure's
    // message.
    for (ExchangeFile* f : {&valuesFile, &totalsFile}) {
        if (!f->writeStop()) {
            ok = false;
            if (why) {
                *why = WriteFailure::message(f->path(), f->error());
            }
        }
    }
    return ok;
}

}  // namespace k417
