#pragma once

#include <QStringList>

namespace k417 {

// k417rp-cli export: an archive or a log as CSV.
class ExportCommand {
  public:
    static int run(const QStringList& args);
};

}  // namespace k417
