/*
 * The archive selection and statistics subcommands of the command-line tool. Each one parses its
 * options, and all but combine open a main or hourly archive through openArchive, which also fills
 * a SelectionSource. That source goes with a terminal progress line to one engine: OldestNewest,
 * TimeSort, DateSelection, ValueSelection or PeriodAggregation. combine opens its two inputs
 * itself and drives a Combiner step by step. finish maps an engine's SelectionResult to output: a
 * record count on stdout with exit 0, or a stderr message with a CliCommands code for nothing
 * found, corruption, refusal, unreadable input or a failed write. Checks that need no file run
 * before opening, and checks that depend on the file's values run after it.
 */
#include "SelectionCommands.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <memory>

#include "CliCommands.h"
#include "CliOptions.h"
#include "CliProgress.h"
#include "archive/CLSpliksumsred.h"
#include "archive/CheckTexts.h"
#include "archive/CodeLetters.h"
#include "archive/FileKindProbe.h"
#include "archive/HeadingMessages.h"
#include "archive/RecordTime.h"
#include "selection/CLSplik_dolacz.h"
#include "selection/Combiner.h"
#include "selection/DateSelection.h"
#include "selection/OldestNewest.h"
#include "selection/PeriodAggregation.h"
#include "selection/SelectionFrame.h"
#include "selection/SelectionSource.h"
#include "selection/TimeSort.h"
#include "selection/ValueSelection.h"
#include "shell/ProgramFolder.h"
#include "shell/WriteFailure.h"

namespace k417 {

namespace {

// Forwards to CliOptions so these commands share its output streams.
void err(const QString& text) {
    CliOptions::err(text);
}

void out(const QString& text) {
    CliOptions::out(text);
}

using Args = CliOptions;

// Opens an archive for a selection function (main or hourly, from its kind digit).
// emptyRefused: an archive without records ends the command here; the searching functions
// run on it into their own "nothing found" message instead.
int openArchive(const QString& path, std::unique_ptr<ArchiveFile>& file, SelectionSource& source,
                bool mainOnly, bool emptyRefused) {
    // Main is the starting value that detect works on.
    FileKind kind = FileKind::Main;
    FileKindProbe::detect(path, kind);
    // With mainOnly only Main passes; otherwise Main or Hourly. An hourly file under mainOnly, for
    // example, gets the "not a main archive" text.
    if (kind != FileKind::Main && (mainOnly || kind != FileKind::Hourly)) {
        err(mainOnly ? QStringLiteral("The file is not a main archive file.")
                     : QStringLiteral("The file is not a main or hourly archive file."));
        return CliCommands::kUsage;
    }
    int code = 0;
    file = FileKindProbe::open(kind, path, CodeLetters::load(), code);
    // The open error code becomes the exit status.
    if (code != 0) {
        err(HeadingMessages::message(kind, code));
        return code;
    }
    SelectionSource::from(*file, source);
    // oldest-newest and sort pass emptyRefused as true; select-dates, select-values and aggregate
    // pass false.
    if (emptyRefused && source.recordCount == 0) {
        err(SelectionFrame::noRecordsMessage());
        return 1;
    }
    return 0;
}

int finish(const SelectionResult& r, const SelectionSource& source, const QString& output,
           const QString& corrupted,
           const QString& nothing = SelectionFrame::nothingFoundMessage()) {
    // Written gives exit 0 and prints its count; NothingFound and Unreadable both give exit 1. The
    // return after the switch is reached only for a status outside these cases.
    switch (r.status) {
        case SelectionResult::Status::Written:
            out(QStringLiteral("%1 records written\n").arg(r.count));
            return 0;
        case SelectionResult::Status::NothingFound:
            err(nothing);
            return 1;
        case SelectionResult::Status::Corrupted:
            err(corrupted);
            return CliCommands::kCorrupted;
        case SelectionResult::Status::Refused:
            err(SelectionFrame::refusalMessage(source.name));
            return CliCommands::kSaveRefused;
        case SelectionResult::Status::Unreadable:
            err(HeadingMessages::message(source.kind, 1));
            return 1;
        case SelectionResult::Status::WriteFailed:
            err(WriteFailure::message(output, r.error));
            return CliCommands::kWriteFailed;
    }
    return 1;
}

// "FILE -o OUT" commands.
bool fileAndOutput(const QStringList& args, const QStringList& flags, QStringList valued, Args& a,
                   QString& output, const char* usage) {
    // valued is taken by value, so adding -o leaves the caller's list unchanged.
    valued << QStringLiteral("-o");
    // The assignment inside the condition fills output, and an empty -o counts as a failure.
    if (!a.parse(args, flags, valued) || a.positional.size() != 1 ||
        (output = a.value("-o")).isEmpty()) {
        // usage's return value is dropped here; each caller returns kUsage itself on false.
        CliCommands::usage(a.problem().isEmpty() ? usage : qPrintable(a.problem()));
        return false;
    }
    return true;
}

}  // namespace

int SelectionCommands::oldestNewest(const QStringList& args) {
    Args a;
    if (!a.parse(args, {"--json"}, {}) || a.positional.size() != 1) {
        return CliCommands::usage("oldest-newest takes one FILE");
    }
    std::unique_ptr<ArchiveFile> file;
    SelectionSource source;
    // Passing true refuses an empty archive here with the no-records message.
    if (const int code = openArchive(a.positional[0], file, source, false, true)) {
        return code;
    }
    CliProgress progress;
    const OldestNewest::Result r = OldestNewest::run(source, progress);
    // Corruption has its own exit code; any other status that is not Found is reported as no
    // records.
    if (r.status == OldestNewest::Status::Corrupted) {
        err(OldestNewest::corruptedMessage());
        return CliCommands::kCorrupted;
    }
    if (r.status != OldestNewest::Status::Found) {
        err(SelectionFrame::noRecordsMessage());
        return 1;
    }
    // Built in both modes; the text output reads its dates back from it. "oldest" and "newest"
    // join date and time with a 'T'.
    const QJsonObject o{{"oldestDate", OldestNewest::Result::date(r.oldestKey)},
                        {"oldestTime", OldestNewest::Result::time(r.oldestKey)},
                        {"oldestLine", r.oldestLine()},
                        {"newestDate", OldestNewest::Result::date(r.newestKey)},
                        {"newestTime", OldestNewest::Result::time(r.newestKey)},
                        {"newestLine", r.newestLine()},
                        {"wrapped", r.wrapped()},
                        {"oldest", OldestNewest::Result::date(r.oldestKey) + QLatin1Char('T') +
                                       OldestNewest::Result::time(r.oldestKey)},
                        {"newest", OldestNewest::Result::date(r.newestKey) + QLatin1Char('T') +
                                       OldestNewest::Result::time(r.newestKey)}};
    if (a.has("--json")) {
        out(QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)) + "\n");
    } else {
        out(QStringLiteral("eldest: %1 %2 line %3\nyoungest: %4 %5 line %6\n")
                .arg(o["oldestDate"].toString(), o["oldestTime"].toString())
                .arg(r.oldestLine())
                .arg(o["newestDate"].toString(), o["newestTime"].toString())
                .arg(r.newestLine()));
        // The wrap warning appears only in text mode; JSON carries it as "wrapped".
        if (r.wrapped()) {
            out(
                QStringLiteral("WARNING: device archive has been working in continuous mode; "
                               "sort the records by time.\n"));
        }
    }
    return 0;
}

int SelectionCommands::sort(const QStringList& args) {
    Args a;
    QString output;
    if (!fileAndOutput(args, {}, {}, a, output, "sort FILE -o OUT")) {
        return CliCommands::kUsage;
    }
    std::unique_ptr<ArchiveFile> file;
    SelectionSource source;
    if (const int code = openArchive(a.positional[0], file, source, false, true)) {
        return code;
    }
    CliProgress progress;
    return finish(TimeSort::run(source, output, progress), source, output,
                  TimeSort::corruptedMessage());
}

int SelectionCommands::selectDates(const QStringList& args) {
    Args a;
    QString output;
    if (!fileAndOutput(args, {}, {"--from", "--to"}, a, output,
                       "select-dates FILE --from KEY --to KEY -o OUT")) {
        return CliCommands::kUsage;
    }
    const QByteArray from = a.value("--from").toLatin1();
    const QByteArray to = a.value("--to").toLatin1();
    RecordTime valid;
    // Length 17 and a ';' at index 8 are required before RecordTime parses, so only the exact
    // "yy-mm-dd;hh:nn:ss" form passes; valid serves only as a check.
    if (from.size() != 17 || to.size() != 17 || from[8] != ';' || to[8] != ';' ||
        !valid.parse(from) || !valid.parse(to)) {
        return CliCommands::usage(
            "--from and --to take a real date and time \"yy-mm-dd;hh:nn:ss\"");
    }
    // Judges the pair as a whole before any file is opened.
    const DateSelection::Check check = DateSelection::check(from, to);
    if (check != DateSelection::Check::Ok) {
        err(DateSelection::message(check));
        return CliCommands::kUsage;
    }
    std::unique_ptr<ArchiveFile> file;
    SelectionSource source;
    // Passing false lets an empty archive run on into the engine's nothing-found message.
    if (const int code = openArchive(a.positional[0], file, source, false, false)) {
        return code;
    }
    CliProgress progress;
    return finish(DateSelection::run(source, from, to, output, progress), source, output,
                  CheckTexts::stopMessage(source.kind, source.name));
}

int SelectionCommands::selectValues(const QStringList& args) {
    Args a;
    QString output;
    if (!fileAndOutput(
            args, {}, {"--mode", "--choice", "--min", "--max"}, a, output,
            "select-values FILE --mode MODE --choice I [--min X] [--max Y] ... -o OUT")) {
        return CliCommands::kUsage;
    }
    ValueSelection::Mode mode;
    if (!ValueSelection::modeFromName(a.value("--mode"), mode)) {
        return CliCommands::usage("--mode takes MIN, MIN_MAX, pozaMIN_MAX or MAX");
    }
    // --min and --max belong to the --choice before them.
    QList<ValueSelection::Choice> choices;
    QList<QPair<bool, bool>> given;
    bool bordersOk = true;
    // a.options keeps command-line order, which makes the pairing work. For example, "--choice 2
    // --min 1 --choice 5 --max 9" gives choice 2 the min 1 and choice 5 the max 9.
    for (const auto& o : a.options) {
        if (o.first == QLatin1String("--choice")) {
            bool ok = false;
            const int index = o.second.toInt(&ok);
            if (!ok || index < 0) {
                return CliCommands::usage("--choice takes a number from 0");
            }
            // Borders start at 0, and given records which ones the command line actually set.
            choices.append({index, 0, 0});
            given.append({false, false});
        } else if (o.first == QLatin1String("--min") || o.first == QLatin1String("--max")) {
            if (choices.isEmpty()) {
                return CliCommands::usage("--min and --max follow their --choice");
            }
            double v = 0;
            // parseBorder runs before the &&, so every border is parsed. A bad one clears
            // bordersOk and is reported after the loop with the same message as a missing border.
            bordersOk = ValueSelection::parseBorder(o.second, v) && bordersOk;
            if (o.first == QLatin1String("--min")) {
                choices.last().min = v;
                given.last().first = true;
            } else {
                choices.last().max = v;
                given.last().second = true;
            }
        }
    }
    if (choices.isEmpty()) {
        err(ValueSelection::noChoiceMessage());
        return CliCommands::kUsage;
    }
    // Each choice needs a lower border when the mode has one and an upper border when the mode has
    // one; extra borders are accepted.
    for (const auto& g : given) {
        bordersOk = bordersOk && (!ValueSelection::hasLower(mode) || g.first) &&
                    (!ValueSelection::hasUpper(mode) || g.second);
    }
    if (!bordersOk) {
        err(ValueSelection::wrongBordersMessage());
        return CliCommands::kUsage;
    }
    for (const auto& c : choices) {
        // inverted decides per mode whether a choice's borders are the wrong way round.
        if (ValueSelection::inverted(mode, c)) {
            err(ValueSelection::invertedBordersMessage());
            return CliCommands::kUsage;
        }
    }
    std::unique_ptr<ArchiveFile> file;
    SelectionSource source;
    if (const int code = openArchive(a.positional[0], file, source, false, false)) {
        return code;
    }
    // Indices can be checked only once the file is open, since it supplies the value count; 4
    // values, for example, admit choices 0 to 3.
    const int choiceCount = static_cast<int>(file->valueNames().size());
    for (const auto& c : choices) {
        if (c.index >= choiceCount) {
            return CliCommands::usage(qPrintable(
                QStringLiteral("the file has %1 values to choose from").arg(choiceCount)));
        }
    }
    CliProgress progress;
    return finish(ValueSelection::run(source, mode, choices, output, progress), source, output,
                  ValueSelection::corruptedMessage());
}

int SelectionCommands::aggregate(const QStringList& args) {
    Args a;
    QString output;
    if (!fileAndOutput(args, {}, {"--func", "--period"}, a, output,
                       "aggregate FILE --func min|max|avg --period minute|hour|day|month -o OUT")) {
        return CliCommands::kUsage;
    }
    static const QStringList funcs{"min", "max", "avg"};
    static const QStringList periods{"minute", "hour", "day", "month"};
    // The list positions are cast straight to PeriodAggregation::Function and Period, so the lists
    // must keep the enums' order.
    const int f = static_cast<int>(funcs.indexOf(a.value("--func")));
    const int p = static_cast<int>(periods.indexOf(a.value("--period")));
    if (f < 0 || p < 0) {
        return CliCommands::usage(
            "--func takes min, max or avg; --period minute, hour, day or month");
    }
    std::unique_ptr<ArchiveFile> file;
    SelectionSource source;
    // mainOnly is true, so aggregation refuses hourly archives.
    if (const int code = openArchive(a.positional[0], file, source, true, false)) {
        return code;
    }
    const auto function = static_cast<PeriodAggregation::Function>(f);
    CliProgress progress;
    return finish(
        PeriodAggregation::run(source, function, static_cast<PeriodAggregation::Period>(p), output,
                               progress),
        source, output, PeriodAggregation::corruptedMessage(function),
        PeriodAggregation::nothingMessage(function));
}

int SelectionCommands::combine(const QStringList& args) {
    Args a;
    // Parsed without fileAndOutput because combine takes two positionals; a failed parse and a
    // missing -o share one usage text.
    const bool parsed = a.parse(args, {"--all", "--incompatible"}, {"-o"});
    const QString output = a.value("-o");
    if (!parsed || a.positional.size() != 2 || output.isEmpty()) {
        return CliCommands::usage("combine BASIC ATTACH [--all] [--incompatible] -o OUT");
    }
    std::unique_ptr<ArchiveFile> file;
    SelectionSource basic;
    FileKind kind = FileKind::Main;
    FileKindProbe::detect(a.positional[0], kind);
    int code = 0;
    // The basic file is opened as a main archive, and its error codes are reported with
    // main-archive messages.
    file = FileKindProbe::open(FileKind::Main, a.positional[0], CodeLetters::load(), code);
    if (code != 0) {
        err(HeadingMessages::message(FileKind::Main, code));
        return code;
    }
    SelectionSource::from(*file, basic);
    // The attached file is read through its own class; a heading error code becomes the exit
    // status.
    CLSplik_dolacz attached(a.positional[1]);
    code = attached.ReadHeading();
    if (code != 0) {
        err(HeadingMessages::message(FileKind::Main, code));
        return code;
    }
    // --all goes to the Combiner together with the program folder path.
    Combiner combiner(basic, attached, a.has("--all"), ProgramFolder::path());
    if (!combiner.allowsTarget(output)) {
        // Only the basic file may take the result: the attached one is read as it is written.
        err(SelectionFrame::refusalMessage(attached.name));
        return CliCommands::kSaveRefused;
    }
    combiner.setTarget(output);
    // Incompatible archives are refused unless --incompatible is given, while a length mismatch is
    // always refused.
    if (!combiner.compatible() && !a.has("--incompatible")) {
        err(Combiner::incompatibleMessage());
        return CliCommands::kUsage;
    }
    if (!combiner.sameLength()) {
        err(Combiner::lengthMessage());
        return CliCommands::kUsage;
    }
    CliProgress progress;
    // Each failing preparation step returns before save is attempted, each with its own exit code.
    switch (combiner.prepare(progress)) {
        case Combiner::Step::Done:
            break;
        case Combiner::Step::Corrupted:
            err(TimeSort::corruptedMessage());
            return CliCommands::kCorrupted;
        case Combiner::Step::AttachedCorrupted:
            err(Combiner::attachedCorruptedMessage());
            return CliCommands::kCorrupted;
        case Combiner::Step::NothingToAdd:
            err(Combiner::nothingToAddText());
            return 1;
        case Combiner::Step::Failed:
            err(combiner.error());
            return CliCommands::kWriteFailed;
    }
    QString error;
    if (!combiner.save(output, progress, &error)) {
        // A failed save calls cleanup before the write failure is reported.
        combiner.cleanup();
        err(WriteFailure::message(output, error));
        return CliCommands::kWriteFailed;
    }
    // The count comes from the Combiner after a successful save.
    out(QStringLiteral("%1 records appended\n").arg(combiner.appended()));
    return 0;
}

}  // namespace k417
