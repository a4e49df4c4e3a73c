#pragma once

#include <QStringList>

namespace k417 {

// The card files of k417rp-cli: file-sizes and read-file, through the same core read as the
// desktop panel.
class CardFileCommands {
  public:
    static int fileSizes(const QStringList& linkOptions, const QStringList& args);
    static int readFile(const QStringList& linkOptions, const QStringList& args);
};

}  // namespace k417
