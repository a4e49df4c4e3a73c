#pragma once

#include <QString>
#include <type_traits>
#include <utility>

#include "link/DeviceReadFile.h"
#include "link/RSN485.h"
#include "link/ReadOutcome.h"
#include "link/RequestFailure.h"

class QIODevice;

namespace k417 {

class Progress;

// A device read into a file, the same for the command line and the panels: the port opened
// (or the address connected) before anything is written, then the file begun beside its
// target, the read, the file ended as the read ended (in place, kept as its part, or held
// for the caller), and the link closed before anything is told. What comes before (the
// file's choice, an information request) and how the end is told belong to the caller.
class DeviceFileRun {
  public:
    enum class Stage { LinkFailed, FileFailed, Read };
    struct End {
        Stage stage = Stage::LinkFailed;
        RequestFailure failure;  // LinkFailed: its status is already on the progress
        QString fileError;       // FileFailed: the system's reason
    };
    template <class Result>
    struct Run : End {
        Result result;  // Read: with the file's own failure (a rename, a close) in it
    };

    // read(QIODevice&) runs the read's steps into the open file and returns its outcome (a
    // ReadOutcome or a type derived from it).
    template <class Read>
    static auto run(RSN485& link, Progress& progress, const QString& portStatus,
                    DeviceReadFile& out, Read&& read)
        -> Run<std::decay_t<std::invoke_result_t<Read&, QIODevice&>>> {
        Run<std::decay_t<std::invoke_result_t<Read&, QIODevice&>>> run;
        if (!RequestFailure::openLink(link, progress, run.failure, portStatus)) {
            return run;
        }
        if (!out.open()) {
            link.ClosePort();
            run.stage = Stage::FileFailed;
            run.fileError = out.errorString();
            return run;
        }
        run.result = read(out.device());
        out.finish(run.result);
        link.ClosePort();
        run.stage = Stage::Read;
        return run;
    }
};

}  // namespace k417
