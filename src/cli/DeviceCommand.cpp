/*
 * Turns a device read into its messages and exit status: start makes the link from the link
 * options and has Ctrl-C stop reads, and told maps the end of a DeviceFileRun to stderr text, a
 * stdout count and an exit code. A run that failed before reading, at the link or at the file, is
 * told by its stage alone. Only a run that reached the read goes on to the read's own outcome.
 * Stopped and failed reads also tell about the part of the file that was kept, when partMessage
 * has anything to say.
 */
#include "DeviceCommand.h"

#include "CliCommands.h"
#include "CliOptions.h"
#include "LinkCommands.h"
#include "link/RSN485.h"
#include "link/ReadOutcome.h"
#include "shell/WriteFailure.h"

namespace k417 {

DeviceCommand::DeviceCommand() = default;
DeviceCommand::~DeviceCommand() = default;

int DeviceCommand::start(const QStringList& linkOptions) {
    QString problem;
    // When makeLink returns null it has set problem, and that text becomes the usage message.
    link_ = LinkCommands::makeLink(linkOptions, problem);
    if (!link_) {
        return CliCommands::usage(qPrintable(problem));
    }
    // This is reached only once the link exists, so a usage error returns before it.
    CliProgress::stopOnInterrupt();
    return 0;
}

namespace {

// An empty text from partMessage means nothing is told.
void keptPart(const ReadOutcome& r, const QString& target) {
    const QString part = DeviceReadFile::partMessage(r, target);
    if (!part.isEmpty()) {
        CliOptions::err(part);
    }
}

// The end of a read that ran: the same for every read.
int toldOutcome(const ReadOutcome& r, const QString& target, const QString& done) {
    // Completed and Incomplete both print the count on stdout, and only the exit status tells them
    // apart (0 versus kIncomplete, 3). Stopped exits 1 with the stop text.
    switch (r.status) {
        case ReadOutcome::Status::Completed:
            CliOptions::err(r.endMessage);
            CliOptions::out(done + QStringLiteral("\n"));
            return 0;
        case ReadOutcome::Status::Incomplete:
            CliOptions::err(r.endMessage);
            CliOptions::out(done + QStringLiteral("\n"));
            return DeviceCommand::kIncomplete;
        case ReadOutcome::Status::Stopped:
            CliOptions::err(r.stoppedText);
            keptPart(r, target);
            return 1;
        case ReadOutcome::Status::WriteFailed:
            CliOptions::err(WriteFailure::message(target, r.error));
            return CliCommands::kWriteFailed;
        case ReadOutcome::Status::Failed:
            CliOptions::err(r.log.trimmed());
            keptPart(r, target);
            return LinkCommands::kLinkFailed;
    }
    // This is reached only when status holds a value outside the listed enumerators, and it is
    // told as a link failure.
    return LinkCommands::kLinkFailed;
}

}  // namespace

int DeviceCommand::told(const DeviceFileRun::End& run, const ReadOutcome& outcome,
                        const QString& target, const QString& done) {
    // Only Stage::Read goes on to the read's outcome. For a failed link or a failed file the
    // outcome is not looked at.
    switch (run.stage) {
        case DeviceFileRun::Stage::LinkFailed:
            CliOptions::err(run.failure.text);
            return LinkCommands::kLinkFailed;
        case DeviceFileRun::Stage::FileFailed:
            CliOptions::err(WriteFailure::message(target, run.fileError));
            return CliCommands::kWriteFailed;
        case DeviceFileRun::Stage::Read:
            break;
    }
    return toldOutcome(outcome, target, done);
}

}  // namespace k417
