#pragma once

#include "selection/SelectionPanel.h"

class QDateEdit;
class QTimeEdit;
class QLabel;

namespace k417 {

// Writes the records between two moments, both included.
class TFRMdatatodata : public SelectionPanel {
    Q_OBJECT
  public:
    explicit TFRMdatatodata(OpenFileHost& host, QWidget* parent = nullptr);
    void BstartClick() override;

  private:
    QDateEdit* DPcp_;
    QTimeEdit* TPcp_;
    QDateEdit* DKcp_;
    QTimeEdit* TKcp_;
    QLabel* LFRi_;
};

}  // namespace k417
