#pragma once

#include "archive/LogFile.h"

namespace k417 {

// An open authorization log.
class CLSplikczynn : public LogFile {
  public:
    using LogFile::LogFile;
    FileKind kind() const override { return FileKind::Auth; }
};

}  // namespace k417
