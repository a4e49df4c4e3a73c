#pragma once

#include <QStringList>
#include <memory>

#include "link/ArchiveRead.h"

namespace k417 {

// The device commands of k417rp-cli: a raw request and the archive information.
class LinkCommands {
  public:
    static constexpr int kLinkFailed = 69;

    // linkOptions: --user, --address, --tcp, --serial, --baud, --parity, --crc, --timeout.
    static int raw(const QStringList& linkOptions, const QStringList& args);
    static int archiveInfo(const QStringList& linkOptions, const QStringList& args);
    static const QStringList& linkOptions();
    // The link of the options (and the user-device section of K417-RP.cfg); null with
    // problem set for a usage error.
    static std::unique_ptr<class RSN485> makeLink(const QStringList& options, QString& problem);
    static bool isLinkOption(const QString& arg);
    // 0 when the archive information was read; else its message told on stderr and the exit
    // status.
    static int archiveInfoStatus(const ArchiveRead::Info& info);
};

}  // namespace k417
