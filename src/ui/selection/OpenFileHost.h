#pragma once

#include <QString>

namespace k417 {

class ArchiveFile;

// What a selection panel needs of the main window: the open file, read when the panel
// runs, and its replacement by the file the panel wrote.
class OpenFileHost {
  public:
    virtual ~OpenFileHost() = default;
    virtual ArchiveFile* openFile() const = 0;
    // Opens the written file in place of the open one, as the open command does.
    virtual void replaceOpenFile(const QString& path) = 0;
};

}  // namespace k417
