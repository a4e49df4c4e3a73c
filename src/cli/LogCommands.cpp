#include "LogCommands.h"

#include <QFile>

#include "CliCommands.h"
#include "CliOptions.h"
#include "CliProgress.h"
#include "LinkCommands.h"
#include "link/DeviceReadFile.h"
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
    // Written aside: FILE changes only when the read ends well; what a failed or stopped
    // read got is kept in FILE.part.
    const QString target = a.value("-o");
    DeviceReadFile out(target);
    if (!out.open()) {
        CliOptions::err(WriteFailure::message(target, out.errorString()));
        return CliCommands::kWriteFailed;
    }
    LogRead::Result r = LogRead::read(*link, kind, out.device(), progress);
    out.finish(r);
    // A device that refused from its very first answer has said why.
    if (r.status == LogRead::Status::Failed && !r.firstAnswerCode.isEmpty()) {
        CliOptions::err(r.firstAnswerCode);
        return CliCommands::kRefused;
    }
    return LinkCommands::finishRead(r, target, QStringLiteral("%1 entries written").arg(r.entries));
}

}  // namespace k417
