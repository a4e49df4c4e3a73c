#pragma once

#include <QStringList>

#include "graphs/KanWyk.h"

namespace k417 {

class ArchiveFile;

// The values of an open archive that can be drawn: "symbol [unit] caption" of every channel
// of a main archive; every totaliser and the minimum, average, maximum and time of every
// averaged value of an hourly archive. Logs have none.
class GraphValues {
  public:
    static QStringList available(const ArchiveFile& file);
    // The chosen value for available item i (its stored settings not yet read).
    static KanWyk valueFor(const ArchiveFile& file, int i);
};

}  // namespace k417
