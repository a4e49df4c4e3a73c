#pragma once

#include "link/LogPanel.h"

namespace k417 {

// "Autorization log...": the device's authorization register read into a log file.
class TRS485rejcznaut : public LogPanel {
    Q_OBJECT
  public:
    TRS485rejcznaut(const QString& section, OpenFileHost* host, QWidget* parent = nullptr)
        : LogPanel(LogRead::Kind::Auth, QStringLiteral("TRS485rejcznaut"), section, host, parent) {}
};

}  // namespace k417
