#include "ArchiveCommands.h"

#include "CliCommands.h"
#include "CliOptions.h"
#include "DeviceCommand.h"
#include "LinkCommands.h"
#include "archive/RecordTime.h"
#include "link/ArchiveRead.h"
#include "link/CardFileRead.h"
#include "link/DeviceReadFile.h"

namespace k417 {

int ArchiveCommands::readArchive(const QStringList& linkOptions, const QStringList& args) {
    const char* usage =
        "read-archive --from \"yy-mm-dd;hh:nn:ss\" --to \"yy-mm-dd;hh:nn:ss\" -o FILE";
    CliOptions a;
    if (!a.parse(args, {}, {"--from", "--to", "-o"}) || !a.positional.isEmpty() ||
        a.value("-o").isEmpty()) {
        return CliCommands::usage(a.problem().isEmpty() ? usage : qPrintable(a.problem()));
    }
    const QByteArray begin = a.value("--from").toLatin1();
    const QByteArray end = a.value("--to").toLatin1();
    RecordTime valid;
    if (begin.size() != 17 || end.size() != 17 || begin[8] != ';' || end[8] != ';' ||
        !valid.parse(begin) || !valid.parse(end)) {
        return CliCommands::usage(usage);
    }
    const ArchiveRead::IntervalCheck check = ArchiveRead::checkInterval(begin, end);
    if (check != ArchiveRead::IntervalCheck::Ok) {
        CliOptions::err(ArchiveRead::intervalMessage(check));
        return CliCommands::kUsage;
    }
    DeviceCommand device;
    if (const int status = device.start(linkOptions)) {
        return status;
    }
    const ArchiveRead::Info info = ArchiveRead::info(device.link(), device.progress());
    if (const int status = LinkCommands::archiveInfoStatus(info)) {
        return status;
    }
    // The interval the user asked for; the youngest record the device told of ends the read
    // when the ring comes round to it (after a clock set back, records younger in time than
    // the last one written still lie in the interval).
    const QByteArray youngest = info.youngestDate + ';' + info.youngestTime;
    // Written aside: FILE changes only when the read ends well; what a failed or stopped
    // read got is kept in FILE.part.
    const QString target = a.value("-o");
    DeviceReadFile out(target);
    const auto run = device.intoFile(out, ArchiveRead::portStatus(), [&](QIODevice& file) {
        return ArchiveRead::read(device.link(), begin, end, info.recordLength, file,
                                 device.progress(), {}, youngest);
    });
    return DeviceCommand::told(run, run.result, target,
                               QStringLiteral("%1 records written").arg(run.result.records));
}

}  // namespace k417
