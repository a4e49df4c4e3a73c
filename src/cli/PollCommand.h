#pragma once

#include <QStringList>

namespace k417 {

// k417rp-cli poll: current values every period, into the exchange files and onto stdout.
class PollCommand {
  public:
    static int run(const QStringList& linkOptions, const QStringList& args);
};

}  // namespace k417
