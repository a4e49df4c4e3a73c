#pragma once

#include <QStringList>

namespace k417 {

// k417rp-cli plot: the graph of chosen values to a PNG or PDF file.
class PlotCommand {
  public:
    static int run(const QStringList& args);
};

}  // namespace k417
