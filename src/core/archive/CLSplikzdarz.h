#pragma once

#include "archive/LogFile.h"

namespace k417 {

// An open event log.
class CLSplikzdarz : public LogFile {
  public:
    using LogFile::LogFile;
    FileKind kind() const override { return FileKind::Events; }
};

}  // namespace k417
