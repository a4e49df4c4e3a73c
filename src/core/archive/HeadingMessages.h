#pragma once

#include <QString>

#include "archive/FileKind.h"

namespace k417 {

// What the program says when a heading reader returns a nonzero code.
class HeadingMessages {
  public:
    static QString caption(FileKind kind);
    // Message for code 1..9; empty for 0 and for codes outside the table.
    static QString message(FileKind kind, int code);
};

}  // namespace k417
