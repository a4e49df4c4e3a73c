#pragma once

#include <QStringList>

namespace k417 {

// The commands of k417rp-cli. Each returns the process exit status.
class CliCommands {
  public:
    static constexpr int kUsage = 64;
    static constexpr int kCorrupted = 65;
    static constexpr int kSaveRefused = 73;
    static constexpr int kWriteFailed = 74;

    static int crc(const QStringList& args);
    static int info(const QStringList& args);
    static int check(const QStringList& args);
    static int usage(const char* problem);
};

}  // namespace k417
