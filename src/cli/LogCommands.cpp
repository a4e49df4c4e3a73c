#include "LogCommands.h"

#include "CliCommands.h"
#include "CliOptions.h"
#include "DeviceCommand.h"
#include "archive/CodeLetters.h"
#include "link/DeviceReadFile.h"
#include "link/LogRead.h"

namespace k417 {

int LogCommands::readLog(const QStringList& linkOptions, const QStringList& args) {
    const char* usage = "read-log events|auth -o FILE";
    CliOptions a;
    LogRead::Kind kind;
    if (!a.parse(args, {}, {"-o"}) || a.positional.size() != 1 ||
        !LogRead::fromName(a.positional[0], kind) || a.value("-o").isEmpty()) {
        return CliCommands::usage(a.problem().isEmpty() ? usage : qPrintable(a.problem()));
    }
    DeviceCommand device;
    if (const int status = device.start(linkOptions)) {
        return status;
    }
    // Written aside: FILE changes only when the read ends well; what a failed or stopped
    // read got is kept in FILE.part.
    const QString target = a.value("-o");
    DeviceReadFile out(target);
    const auto run = device.intoFile(
        out, QStringLiteral("Serial port COM opening error!"), [&](QIODevice& file) {
            return LogRead::read(device.link(), kind, CodeLetters::load(), file, device.progress());
        });
    // A device that refused from its very first answer has said why.
    if (run.stage == DeviceFileRun::Stage::Read && run.result.status == LogRead::Status::Failed &&
        !run.result.firstAnswerCode.isEmpty()) {
        CliOptions::err(run.result.firstAnswerCode);
        return CliCommands::kRefused;
    }
    return DeviceCommand::told(run, run.result, target,
                               QStringLiteral("%1 entries written").arg(run.result.entries));
}

}  // namespace k417
