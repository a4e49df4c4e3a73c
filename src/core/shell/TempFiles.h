#pragma once

#include <QByteArray>

namespace k417 {

// The work files that exist while a write is under way. When a signal ends the program
// (SIGTERM, SIGHUP, Ctrl-C where nothing else handles it), the handler removes them, so an
// interrupted write leaves its target as it was and nothing beside it.
class TempFiles {
  public:
    // A work file, or a work folder (removed after the files in it).
    static void add(const QByteArray& path);
    static void remove(const QByteArray& path);
    // Removes every registered file; safe inside a signal handler.
    static void removeAllNow();
    // Ends the program on SIGTERM, SIGHUP and SIGINT as the default action would, after
    // removing the work files; a file-size limit (SIGXFSZ) becomes an ordinary write failure.
    static void installSignalHandlers();
};

}  // namespace k417
