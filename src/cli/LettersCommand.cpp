#include "LettersCommand.h"

#include <cstdio>

#include "CliCommands.h"
#include "CliOptions.h"
#include "archive/CodeLetters.h"
#include "shell/WriteFailure.h"

namespace k417 {

int LettersCommand::run(const QStringList& args) {
    CliOptions a;
    if (!a.parse(args, {"--save"}, {}) || a.positional.isEmpty()) {
        return CliCommands::usage("learn-letters FILE... [--save]");
    }
    const CodeLetters::Learned learned = CodeLetters::learn(a.positional);
    if (!learned.complete()) {
        CliOptions::err(learned.report());
        return 1;
    }
    CliOptions::out(QString::fromLatin1(learned.letters) + QLatin1Char('\n'));
    QString why;
    if (a.has("--save") && !CodeLetters::save(learned.letters, &why)) {
        CliOptions::err(WriteFailure::message(QStringLiteral("K417-RP.cfg"), why));
        return CliCommands::kWriteFailed;
    }
    return 0;
}

}  // namespace k417
