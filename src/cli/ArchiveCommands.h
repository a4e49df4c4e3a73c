#pragma once

#include <QStringList>

namespace k417 {

// k417rp-cli read-archive: the device's main archive of an interval into a main archive file,
// through the same core read as the desktop panel.
class ArchiveCommands {
  public:
    static int readArchive(const QStringList& linkOptions, const QStringList& args);
};

}  // namespace k417
