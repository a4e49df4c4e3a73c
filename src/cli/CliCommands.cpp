/*
 * Implements the crc, info and check commands of k417rp-cli, together with usage reporting shared
 * by the other commands. info and check both start in parseAndOpen. parse fills FileOptions, and
 * openFile probes the kind unless --kind was given, opens the file, and for --set reads that set.
 * A heading code above 0 is written to stderr and becomes the exit status. check then runs
 * ArchiveCheck, prints the three counts, and writes each requested record list, stopping at the
 * first save that fails.
 */
#include "CliCommands.h"

#include "CliOptions.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <memory>

#include "CliHelp.h"
#include "CliProgress.h"
#include "FileJson.h"
#include "archive/ArchiveCheck.h"
#include "archive/CLSpliksumsred.h"
#include "archive/CheckTexts.h"
#include "archive/CodeLetters.h"
#include "archive/FileKindProbe.h"
#include "archive/HeadingMessages.h"
#include "shell/Cp1250.h"
#include "shell/WriteFailure.h"

namespace k417 {

namespace {}  // namespace

// The parsed options of info and check. The save paths stay empty when the option is not given,
// and check skips empty paths.
struct CliCommands::FileOptions {
    bool kindGiven = false;
    FileKind kind = FileKind::Main;
    int set = 0;  // from 1; 0 = the last
    bool json = false;
    QString saveCorrect;
    QString saveInvalid;
    QString saveGaps;
    QString file;
};

namespace {

void out(const QString& text) {
    CliOptions::out(text);
}

// Writes to stderr in the local 8-bit encoding, while out goes through CliOptions.
void err(const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stderr);
}

// The three save options are in the list of valued options only when saves is true, which check
// asks for and info does not.
bool parse(const QStringList& args, bool saves, CliCommands::FileOptions& o, QString& problem) {
    QStringList valued{"--kind", "--set"};
    if (saves) {
        valued << "--save-correct"
               << "--save-invalid"
               << "--save-gaps";
    }
    CliOptions a;
    if (!a.parse(args, {"--json"}, valued)) {
        problem = a.problem();
        return false;
    }
    // Exactly one FILE. None and more than one get different problem texts.
    if (a.positional.size() != 1) {
        problem = a.positional.isEmpty() ? QStringLiteral("no FILE")
                                         : QStringLiteral("more than one FILE");
        return false;
    }
    o.file = a.positional[0];
    o.json = a.has("--json");
    if (a.has("--kind")) {
        if (!fileKindFromName(a.value("--kind").toLatin1().constData(), o.kind)) {
            problem = "unknown kind " + a.value("--kind");
            return false;
        }
        o.kindGiven = true;
    }
    // --set must parse as an integer of at least 1. For example, "--set 0" or "--set x" gives "bad
    // set number 0" or "bad set number x".
    if (a.has("--set")) {
        bool ok = false;
        o.set = a.value("--set").toInt(&ok);
        if (!ok || o.set < 1) {
            problem = "bad set number " + a.value("--set");
            return false;
        }
    }
    o.saveCorrect = a.value("--save-correct");
    o.saveInvalid = a.value("--save-invalid");
    o.saveGaps = a.value("--save-gaps");
    return true;
}

// Opens the file as the program's open command of its kind does; with --set, that set.
// Returns the heading result code; on 0 the file object is in file.
int openFile(CliCommands::FileOptions& o, std::unique_ptr<ArchiveFile>& file, QString& problem) {
    // Without --kind the probe may change the kind. If detection fails, the default Main kind is
    // kept.
    if (!o.kindGiven) {
        FileKind detected;
        if (FileKindProbe::detect(o.file, detected)) {
            o.kind = detected;
        }
    }
    // -1 is kept apart from heading codes, which are 0 and above, and parseAndOpen turns it into a
    // usage error.
    if (o.set > 0 && o.kind != FileKind::Hourly) {
        problem = "--set applies to hourly archives only";
        return -1;
    }
    int code = 0;
    file = FileKindProbe::open(o.kind, o.file, CodeLetters::load(), code);
    // For example, --set 3 on a file with 2 sets gives "the file has 2 sets", returns -1, and
    // releases the file.
    if (code == 0 && o.set > 0) {
        if (o.set > file->setCount()) {
            problem = QStringLiteral("the file has %1 sets").arg(file->setCount());
            file.reset();
            return -1;
        }
        code = file->readSet(o.set);
        // A set that fails to read releases the file, and its code becomes the result.
        if (code != 0) {
            file.reset();
        }
    }
    if (code > 0) {
        err(HeadingMessages::message(o.kind, code) + "\n");
        // Codes 8 and 9 are followed by the code-letters hint.
        if (code == 8 || code == 9) {
            err(CodeLetters::hint() + "\n");
        }
    }
    return code;
}

}  // namespace

// The options and the file of info and check; 0 when the file is open, else the exit status.
int CliCommands::parseAndOpen(const QStringList& args, bool saves, FileOptions& o,
                              std::unique_ptr<ArchiveFile>& file) {
    QString problem;
    if (!parse(args, saves, o, problem)) {
        return usage(qPrintable(problem));
    }
    const int code = openFile(o, file, problem);
    // A negative code becomes usage (64). Any other code is returned as it is, 0 meaning the file
    // is open.
    return code < 0 ? usage(qPrintable(problem)) : code;
}

int CliCommands::usage(const char* problem) {
    // A null or empty problem prints no message line, only the usage.
    if (problem && *problem) {
        std::fprintf(stderr, "k417rp-cli: %s\n", problem);
    }
    // A command's mistake shows that command's usage, not every command's.
    const QString own = CliHelp::synopsis(CliHelp::current());
    std::fputs(qPrintable(own.isEmpty() ? CliHelp::usage() : own), stderr);
    return kUsage;
}

int CliCommands::crc(const QStringList& args) {
    if (args.size() != 1) {
        return usage("crc takes one TEXT");
    }
    // TEXT is encoded as CP1250 before its code letters are computed, and the letters are printed
    // as Latin-1.
    out(QString::fromLatin1(CodeLetters::load().of(Cp1250::encode(args[0]))) + "\n");
    return 0;
}

int CliCommands::info(const QStringList& args) {
    FileOptions o;
    std::unique_ptr<ArchiveFile> file;
    if (const int status = parseAndOpen(args, false, o, file)) {
        return status;
    }
    const QJsonObject json = FileJson::of(*file);
    if (o.json) {
        out(QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Indented)));
        return 0;
    }
    // In text form, an array prints only its element count and a string has its CR LF written as
    // the four characters \r\n. Every other value prints as an integer, so each key stays on one
    // line.
    for (auto it = json.begin(); it != json.end(); ++it) {
        const QJsonValue v = it.value();
        if (v.isArray()) {
            out(it.key() + ": " + QString::number(v.toArray().size()) + "\n");
        } else if (v.isString()) {
            QString s = v.toString();
            s.replace("\r\n", "\\r\\n");
            out(it.key() + ": " + s + "\n");
        } else {
            out(it.key() + ": " + QString::number(v.toInteger()) + "\n");
        }
    }
    return 0;
}

int CliCommands::check(const QStringList& args) {
    FileOptions o;
    std::unique_ptr<ArchiveFile> file;
    if (const int status = parseAndOpen(args, true, o, file)) {
        return status;
    }
    ArchiveCheck check;
    ArchiveCheck::Result result;
    {
        // The progress object lives only for the run and is destroyed before any count is printed.
        CliProgress progress;
        result = check.run(*file, progress);
    }
    // A corrupted check exits with 65. An unreadable file prints the kind's heading message for
    // code 1 and exits with 1.
    if (result == ArchiveCheck::Result::Corrupted) {
        err(CheckTexts::stopMessage(file->kind(), file->name) + "\n");
        return kCorrupted;
    }
    if (result == ArchiveCheck::Result::Unreadable) {
        err(HeadingMessages::message(file->kind(), 1) + "\n");
        return 1;
    }
    // The JSON form is one compact line and includes trailingBytes. The text form leaves that
    // count to the stderr note below.
    if (o.json) {
        out(QString::fromUtf8(QJsonDocument(QJsonObject{{"correctCount", file->correctCount},
                                                        {"invalidCount", file->invalidCount},
                                                        {"gapCount", file->gapCount},
                                                        {"trailingBytes", file->trailingBytes()}})
                                  .toJson(QJsonDocument::Compact)) +
            "\n");
    } else {
        out(QStringLiteral("correctCount: %1\ninvalidCount: %2\ngapCount: %3\n")
                .arg(file->correctCount)
                .arg(file->invalidCount)
                .arg(file->gapCount));
    }
    if (file->trailingBytes() > 0) {
        err(ArchiveFile::trailingText(file->trailingBytes()) + "\n");  // the counts alone pass
    }
    if (check.computed > 0 && check.computed == file->invalidCount) {
        err(ArchiveCheck::computedText() + "\n");  // not a device's file: say so
    }
    // The saves run in the order correct, invalid, gaps. The first one that fails ends the
    // command, so the later saves are not attempted.
    const std::pair<const QString*, const RecordList*> saves[] = {{&o.saveCorrect, &check.correct},
                                                                  {&o.saveInvalid, &check.invalid},
                                                                  {&o.saveGaps, &check.gaps}};
    for (const auto& [target, list] : saves) {
        if (target->isEmpty()) {
            continue;
        }
        QString error;
        // The file's heading and its own path are passed along. A target that would replace the
        // input comes back Refused and exits with 73.
        switch (list->save(file->heading, *target, file->path, &error)) {
            case RecordList::SaveResult::Saved:
                break;
            case RecordList::SaveResult::Refused:
                err(CheckTexts::refusalMessage(file->name) + "\n");
                return kSaveRefused;
            case RecordList::SaveResult::Changed:
                err(RecordList::changedMessage(file->name) + "\n");
                return kCorrupted;
            case RecordList::SaveResult::Failed:
                err(WriteFailure::message(*target, error) + "\n");
                return kWriteFailed;
        }
    }
    return 0;
}

}  // namespace k417
