#pragma once

#include <QStringList>

namespace k417 {

// The device commands of k417rp-cli: a raw request and the archive information.
class LinkCommands {
  public:
    static constexpr int kLinkFailed = 69;

    // linkOptions: --user, --address, --tcp, --serial, --baud, --parity, --crc, --timeout.
    static int raw(const QStringList& linkOptions, const QStringList& args);
    static int archiveInfo(const QStringList& linkOptions, const QStringList& args);
    static const QStringList& linkOptions();
    static bool isLinkOption(const QString& arg);
};

}  // namespace k417
