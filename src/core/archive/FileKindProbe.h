#pragma once

#include <QString>
#include <memory>

#include "archive/ArchiveFile.h"
#include "archive/FileKind.h"

namespace k417 {

// Tells the kind of a file from the kind digit of line 1's format code, and opens a file
// of a given kind the way the program's open commands do.
class FileKindProbe {
  public:
    // False when line 1 carries no known kind digit.
    static bool detect(const QString& path, FileKind& kind);

    // Constructs the file object and reads its heading (an hourly archive: its last set).
    // Returns the object only when the result code is 0; code receives the result.
    // letters: those the file's code words are checked with (CodeLetters::load()).
    static std::unique_ptr<ArchiveFile> open(FileKind kind, const QString& path,
                                             const CodeAlphabet& letters, int& code);
};

}  // namespace k417
