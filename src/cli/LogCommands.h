#pragma once

#include <QStringList>

namespace k417 {

// k417rp-cli read-log: the device's event or authorization register into a log file, through
// the same core read as the desktop panels.
class LogCommands {
  public:
    static int readLog(const QStringList& linkOptions, const QStringList& args);
};

}  // namespace k417
