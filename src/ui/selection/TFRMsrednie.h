#pragma once

#include "selection/PeriodPanel.h"

namespace k417 {

// Period averages of every process value.
class TFRMsrednie : public PeriodPanel {
    Q_OBJECT
  public:
    TFRMsrednie(OpenFileHost& host, const QString& item, QWidget* parent = nullptr)
        : PeriodPanel(host, PeriodAggregation::Function::Average, item, parent) {}
};

}  // namespace k417
