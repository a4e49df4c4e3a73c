#pragma once

#include "link/LogPanel.h"

namespace k417 {

// "Events log...": the device's event register read into a log file.
class TRS485rejzdrz : public LogPanel {
    Q_OBJECT
  public:
    TRS485rejzdrz(const QString& section, OpenFileHost* host, QWidget* parent = nullptr)
        : LogPanel(LogRead::Kind::Events, QStringLiteral("TRS485rejzdrz"), section, host, parent) {}
};

}  // namespace k417
