#pragma once

#include "selection/SelectionPanel.h"

namespace k417 {

// Writes the records of the open archive sorted by time.
class TFRMsortczas : public SelectionPanel {
    Q_OBJECT
  public:
    explicit TFRMsortczas(OpenFileHost& host, QWidget* parent = nullptr);
    void BstartClick() override;
};

}  // namespace k417
