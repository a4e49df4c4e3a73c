#pragma once

#include <QStringList>

namespace k417 {

// The selection and statistics commands of k417rp-cli.
class SelectionCommands {
  public:
    static int oldestNewest(const QStringList& args);
    static int sort(const QStringList& args);
    static int selectDates(const QStringList& args);
    static int selectValues(const QStringList& args);
    static int aggregate(const QStringList& args);
    static int combine(const QStringList& args);
};

}  // namespace k417
