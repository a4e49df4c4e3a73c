#pragma once

#include "selection/PeriodPanel.h"

namespace k417 {

// Period minima of every process value.
class TFRMminima : public PeriodPanel {
    Q_OBJECT
  public:
    TFRMminima(OpenFileHost& host, const QString& item, QWidget* parent = nullptr)
        : PeriodPanel(host, PeriodAggregation::Function::Minimum, item, parent) {}
};

}  // namespace k417
