#pragma once

#include "archive/ArchiveFile.h"

namespace k417 {

// The heading shared by the event log and the authorization log; the kind digit tells
// them apart. Log records vary in length and start at line 6.
class LogFile : public ArchiveFile {
  public:
    static constexpr int kFirstRecordLine = 6;

    using ArchiveFile::ArchiveFile;

    // Reads and validates the heading: 0 usable, 1..9 the heading fault (6 does not arise).
    int ReadHeading();
};

}  // namespace k417
