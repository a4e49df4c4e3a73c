#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "CliProgress.h"
#include "link/DeviceFileRun.h"

namespace k417 {

class RSN485;
struct ReadOutcome;

// What every device read of the command line shares: the link of the options, Ctrl-C,
// SIGTERM and a lost terminal stopping the read before its next request, the progress line,
// and the end of a read into a file told on stderr (what it wrote on stdout) with its exit
// status.
class DeviceCommand {
  public:
    // A read that ended with records missing from what it wrote (the file is kept).
    static constexpr int kIncomplete = 3;

    DeviceCommand();
    ~DeviceCommand();

    // 0 when the link of the options is made; else the problem told and the usage status.
    int start(const QStringList& linkOptions);
    RSN485& link() { return *link_; }
    CliProgress& progress() { return progress_; }

    // A read into target: the port opened (or the address connected), the file begun, read,
    // ended, and the link closed. See DeviceFileRun.
    template <class Read>
    auto intoFile(DeviceReadFile& out, const QString& portStatus, Read&& read) {
        return DeviceFileRun::run(*link_, progress_, portStatus, out, std::forward<Read>(read));
    }

    // The exit status of a run, its end told; done (the count written) goes to stdout when
    // the read completed.
    static int told(const DeviceFileRun::End& run, const ReadOutcome& outcome,
                    const QString& target, const QString& done);

  private:
    std::unique_ptr<RSN485> link_;
    CliProgress progress_;
};

}  // namespace k417
