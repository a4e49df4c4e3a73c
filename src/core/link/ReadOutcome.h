#pragma once

#include <QString>

namespace k417 {

// How a device read into a file ended, the same for every read: what the panel shows and
// the command line prints.
struct ReadOutcome {
    // Incomplete: the read ended, but records are missing from what it wrote (told in
    // endMessage); the file is kept as a completed one is.
    enum class Status { Completed, Incomplete, Stopped, Failed, WriteFailed };
    Status status = Status::Failed;
    QString log;         // Failed: the attempt log
    QString error;       // WriteFailed: the system's reason
    QString endMessage;  // Completed: the box that tells how the read ended
    QString endCaption;
    QString stoppedText;  // Stopped: the status the stop shows
    QString partFile;     // Stopped or Failed: where what was read is kept (empty: nowhere)
    QString partError;    // Stopped or Failed: why what was read could not be kept
};

}  // namespace k417
