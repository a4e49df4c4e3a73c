/*
 * Implements the file-sizes and read-file commands of k417rp-cli. Both first ask the device for
 * its card file sizes through the shared sizes helper, which writes a failure's text to stderr and
 * turns it into an exit status. file-sizes makes only a link and prints the three sizes. read-file
 * opens the device through DeviceCommand, refuses a file of size 0, and streams the chosen file
 * into a DeviceReadFile through intoFile. The result is reported through DeviceCommand::told with
 * the number of bytes written.
 */
#include "CardFileCommands.h"

#include "CliCommands.h"
#include "CliOptions.h"
#include "CliProgress.h"
#include "DeviceCommand.h"
#include "LinkCommands.h"
#include "link/CardFileRead.h"
#include "link/DeviceReadFile.h"

namespace k417 {

namespace {

// The sizes, or the exit status of the failure (its text on stderr).
int sizes(RSN485& link, Progress& progress, CardFileRead::Sizes& out) {
    // Maps each status to an exit code. A link failure with box set prints its text and gives
    // kLinkFailed; without box it prints its status and counts as corrupted. A state code prints
    // its entry and gives kRefused (2), and an invalid answer gives kCorrupted (65).
    const CardFileRead::SizesResult r = CardFileRead::readSizes(link, progress);
    switch (r.status) {
        case CardFileRead::SizesStatus::Read:
            out = r.sizes;
            return 0;
        case CardFileRead::SizesStatus::LinkFailed:
            CliOptions::err(r.failure.box ? r.failure.text : r.failure.status);
            return r.failure.box ? LinkCommands::kLinkFailed : CliCommands::kCorrupted;
        case CardFileRead::SizesStatus::StateCode:
            CliOptions::err(r.entry);
            return CliCommands::kRefused;
        case CardFileRead::SizesStatus::Invalid:
            CliOptions::err(CardFileRead::invalidMessage());
            return CliCommands::kCorrupted;
    }
    // Reached only when the status holds none of the four values handled above.
    return CliCommands::kCorrupted;
}

}  // namespace

int CardFileCommands::fileSizes(const QStringList& linkOptions, const QStringList& args) {
    if (!args.isEmpty()) {
        return CliCommands::usage("file-sizes takes no arguments");
    }
    QString problem;
    // Only a link is built here, not a DeviceCommand. A problem in the link options is reported as
    // a usage error.
    auto link = LinkCommands::makeLink(linkOptions, problem);
    if (!link) {
        return CliCommands::usage(qPrintable(problem));
    }
    CliProgress progress;
    CardFileRead::Sizes s;
    if (const int status = sizes(*link, progress, s)) {
        return status;
    }
    CliOptions::out(
        QStringLiteral("events %1\nauth %2\nhourly %3\n").arg(s.events).arg(s.auth).arg(s.hourly));
    return 0;
}

int CardFileCommands::readFile(const QStringList& linkOptions, const QStringList& args) {
    const char* usage = "read-file events|auth|hourly -o FILE";
    CliOptions a;
    CardFileRead::Kind kind;
    // Needs exactly one positional kind that fromName accepts, and a non-empty -o. A parse problem
    // is shown in place of the command's own usage line.
    if (!a.parse(args, {}, {"-o"}) || a.positional.size() != 1 ||
        !CardFileRead::fromName(a.positional[0], kind) || a.value("-o").isEmpty()) {
        return CliCommands::usage(a.problem().isEmpty() ? usage : qPrintable(a.problem()));
    }
    DeviceCommand device;
    if (const int status = device.start(linkOptions)) {
        return status;
    }
    CardFileRead::Sizes s;
    if (const int status = sizes(device.link(), device.progress(), s)) {
        return status;
    }
    // An empty file ends with status 1 before the target is touched.
    if (s.of(kind) == 0) {
        CliOptions::err(QStringLiteral("The device has no ") + CardFileRead::name(kind) +
                        QStringLiteral(" (size 0)."));
        return 1;
    }
    // Written aside: FILE changes only when the read ends well; what a failed or stopped
    // read got is kept in FILE.part.
    const QString target = a.value("-o");
    DeviceReadFile out(target);
    // The size read above is passed as the expected length of the file.
    const auto run = device.intoFile(out, CardFileRead::portStatus(), [&](QIODevice& file) {
        return CardFileRead::read(device.link(), kind, s.of(kind), file, device.progress());
    });
    return DeviceCommand::told(run, run.result, target,
                               QStringLiteral("%1 bytes written").arg(run.result.written));
}

}  // namespace k417
