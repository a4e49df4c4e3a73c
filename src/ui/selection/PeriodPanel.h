#pragma once

#include "selection/PeriodAggregation.h"
#include "selection/SelectionPanel.h"

class QLabel;

namespace k417 {

// The panel shared by the period minima, maxima and averages.
class PeriodPanel : public SelectionPanel {
    Q_OBJECT
  public:
    PeriodPanel(OpenFileHost& host, PeriodAggregation::Function function, const QString& item,
                QWidget* parent = nullptr);
    void BstartClick() override;

  private:
    PeriodAggregation::Function function_;
    PeriodAggregation::Period period_ = PeriodAggregation::Period::Hour;
    QLabel* count_;
};

}  // namespace k417
