#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace k417 {

// Questions asked on the controlling terminal (/dev/tty), not on stdin/stdout, so they work
// with redirected output and never end up in a pipe.
class TerminalInput {
  public:
    // True when there is a controlling terminal to ask on.
    static bool available();
    // One line typed after prompt, without its end; nothing when there is no terminal or
    // input ended. echo false: the typed characters are not shown (a password).
    static std::optional<QByteArray> readLine(const QString& prompt, bool echo = true);
};

}  // namespace k417
