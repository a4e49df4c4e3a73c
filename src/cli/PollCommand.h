#pragma once

#include <QJsonObject>
#include <QStringList>

#include "readings/ReadingTables.h"

namespace k417 {

// k417rp-cli poll: current values every period, into the exchange files and onto stdout.
class PollCommand {
  public:
    static int run(const QStringList& linkOptions, const QStringList& args);
    // One reading as --json prints it: the device's texts, an ISO 8601 timestamp, and every
    // value and totaliser in the device's order as {group, caption, unit, value, flag}.
    static QJsonObject jsonLine(const ReadingTables& tables, const ReadingTables::Values& v);
};

}  // namespace k417
