/*
 * Learns the device's code letters from one or more of its files, prints them, and with --save
 * stores them in K417-RP.cfg. Every path is checked as a regular file before any learning starts.
 * The first path that fails the check stops the command with the message of heading code 1.
 */
#include "LettersCommand.h"

#include <cstdio>

#include <QFileInfo>
#include "CliCommands.h"
#include "CliOptions.h"

#include "archive/CodeLetters.h"
#include "archive/HeadingMessages.h"
#include "archive/RegularFile.h"
#include "shell/WriteFailure.h"

namespace k417 {

int LettersCommand::run(const QStringList& args) {
    CliOptions a;
    if (!a.parse(args, {"--save"}, {}) || a.positional.isEmpty()) {
        return CliCommands::usage("learn-letters FILE... [--save]");
    }
    // Like every file command: a pipe, a device or a folder is no archive (heading code 1).
    for (const QString& path : a.positional) {
        if (!RegularFile::is(path)) {
            CliOptions::err(QFileInfo(path).fileName() + QStringLiteral(": ") +
                            HeadingMessages::message(FileKind::Main, 1));
            return 1;
        }
    }
    const CodeLetters::Learned learned = CodeLetters::learn(a.positional);
    // An incomplete learn prints its report and exits 1 without printing or saving any letters.
    if (!learned.complete()) {
        CliOptions::err(learned.report());
        return 1;
    }
    // The letters go to stdout before the save, so they are shown even when saving fails.
    CliOptions::out(QString::fromLatin1(learned.letters) + QLatin1Char('\n'));
    QString why;
    if (a.has("--save") && !CodeLetters::save(learned.letters, &why)) {
        CliOptions::err(WriteFailure::message(QStringLiteral("K417-RP.cfg"), why));
        return CliCommands::kWriteFailed;
    }
    return 0;
}

}  // namespace k417
