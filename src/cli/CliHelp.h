#pragma once

#include <QString>

namespace k417 {

// What k417rp-cli says of itself: the whole usage, and each command's own (what it does, its
// options, its exit codes) for `COMMAND --help` and for a usage error of that command.
class CliHelp {
  public:
    // Every command's synopsis under the program's own line.
    static QString usage();
    // The command's synopsis, what it does and its exit codes; empty for no such command.
    static QString command(const QString& name);
    // Only the command's synopsis (a usage error shows this, not every command).
    static QString synopsis(const QString& name);
    static QString version();
    // The command a usage error belongs to (set once the command is known).
    static void setCurrent(const QString& name);
    static QString current();
};

}  // namespace k417
