#pragma once

#include "selection/PeriodPanel.h"

namespace k417 {

// Period maxima of every process value.
class TFRMmaksima : public PeriodPanel {
    Q_OBJECT
  public:
    TFRMmaksima(OpenFileHost& host, const QString& item, QWidget* parent = nullptr)
        : PeriodPanel(host, PeriodAggregation::Function::Maximum, item, parent) {}
};

}  // namespace k417
