/*
 * Declares the k417rp-cli commands crc, info and check, and the exit statuses they share: 64
 * usage, 2 refused, 65 corrupted, 73 save refused and 74 write failed. parseAndOpen is the common
 * start of info and check.
 */
#pragma once

#include <QStringList>
#include <memory>

namespace k417 {

class ArchiveFile;

// The commands of k417rp-cli. Each returns the process exit status.
class CliCommands {
  public:
    static constexpr int kUsage = 64;
    static constexpr int kRefused = 2;
    static constexpr int kCorrupted = 65;
    static constexpr int kSaveRefused = 73;
    static constexpr int kWriteFailed = 74;

    static int crc(const QStringList& args);
    static int info(const QStringList& args);
    static int check(const QStringList& args);
    static int usage(const char* problem);

    struct FileOptions;

  private:
    static int parseAndOpen(const QStringList& args, bool saves, FileOptions& o,
                            std::unique_ptr<ArchiveFile>& file);
};

}  // namespace k417
