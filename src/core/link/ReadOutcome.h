#pragma once

#include <QFileDevice>
#include <QString>

namespace k417 {

// How a device read into a file ended, the same for every read: what the panel shows and
// the command line prints.
struct ReadOutcome {
    enum class Status { Completed, Stopped, Failed, WriteFailed };
    Status status = Status::Failed;
    QString log;         // Failed: the attempt log
    QString error;       // WriteFailed: the system's reason
    QString endMessage;  // Completed: the box that tells how the read ended
    QString endCaption;
    QString stoppedText;  // Stopped: the status the stop shows

    // Opens (creates or empties) a read's file: unbuffered, so every line or chunk is on
    // disk as it comes and a failed write says so at once.
    static bool openFile(QIODevice& file) {
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered);
    }

    // Closes the read's file; a close that fails is a failed write, unless one is reported.
    void closeFile(QFileDevice& file) {
        file.close();
        if (file.error() != QFileDevice::NoError && status != Status::WriteFailed) {
            status = Status::WriteFailed;
            error = file.errorString();
        }
    }
};

}  // namespace k417
