#pragma once

#include "selection/SelectionPanel.h"

class QGroupBox;

namespace k417 {

// Finds the eldest and the youngest record of the open archive.
class TFRMoldnew : public SelectionPanel {
    Q_OBJECT
  public:
    explicit TFRMoldnew(OpenFileHost& host, QWidget* parent = nullptr);
    void BstartClick() override;

  private:
    QGroupBox* GBzaw_;
};

}  // namespace k417
