#pragma once

#include <QStringList>

namespace k417 {

// k417rp-cli collect --into FILE: brings a growing archive file up to date from the device,
// for cron or a timer. FILE changes only when the read ended well.
class CollectCommand {
  public:
    static int run(const QStringList& linkOptions, const QStringList& args);
    // Another collection of the same file holds its lock.
    static constexpr int kBusy = 75;
};

}  // namespace k417
