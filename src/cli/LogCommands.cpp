#include "LogCommands.h"

#include <QFile>

#include "CliCommands.h"
#include "CliOptions.h"
#include "CliProgress.h"
#include "LinkCommands.h"
#include "link/LogRead.h"
#include "shell/WriteFailure.h"

namespace k417 {

int LogCommands::readLog(const QStringList& linkOptions, const QStringList& args) {
    const char* usage = "read-log events|auth -o FILE";
    CliOptions a;
    LogRead::Kind kind;
    if (!a.parse(args, {}, {"-o"}) || a.positional.size() != 1 ||
        !LogRead::fromName(a.positional[0], kind) || a.value("-o").isEmpty()) {
        return CliCommands::usage(a.problem().isEmpty() ? usage : qPrintable(a.problem()));
    }
    QString problem;
    auto link = LinkCommands::makeLink(linkOptions, problem);
    if (!link) {
        return CliCommands::usage(qPrintable(problem));
    }
    CliProgress::stopOnInterrupt();
    CliProgress progress;
    RequestFailure failure;
    if (!RequestFailure::openLink(*link, progress, failure,
                                  QStringLiteral("Serial port COM opening error!"))) {
        CliOptions::err(failure.text);
        return LinkCommands::kLinkFailed;
    }
    // The file keeps what was read, whatever ends the read.
    const QString target = a.value("-o");
    QFile out(target);
    if (!ReadOutcome::openFile(out)) {
        CliOptions::err(WriteFailure::message(target, out.errorString()));
        return CliCommands::kWriteFailed;
    }
    LogRead::Result r = LogRead::read(*link, kind, out, progress);
    r.closeFile(out);
    // A device that refused from its very first answer has said why.
    if (r.status == LogRead::Status::Failed && !r.firstAnswerCode.isEmpty()) {
        CliOptions::err(r.firstAnswerCode);
        return CliCommands::kRefused;
    }
    return LinkCommands::finishRead(r, target, QStringLiteral("%1 entries written").arg(r.entries));
}

}  // namespace k417
