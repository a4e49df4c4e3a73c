#pragma once

#include <QStringList>

namespace k417 {

// k417rp-cli learn-letters: the device's code letters from its own files.
class LettersCommand {
  public:
    static int run(const QStringList& args);
};

}  // namespace k417
