#pragma once

#include <QStringList>

namespace k417 {

// k417rp-cli status: the archive and card status's thirteen fields, by their labels.
class StatusCommand {
  public:
    static int run(const QStringList& linkOptions, const QStringList& args);
};

}  // namespace k417
