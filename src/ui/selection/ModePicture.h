#pragma once

#include <QWidget>

#include "selection/ValueSelection.h"

namespace k417 {

// A small drawing of which values a selection mode takes: a value axis with the MIN and MAX
// borders and the qualifying part shaded.
class ModePicture : public QWidget {
    Q_OBJECT
  public:
    ModePicture(ValueSelection::Mode mode, QWidget* parent = nullptr);
    QSize sizeHint() const override { return QSize(180, 70); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    ValueSelection::Mode mode_;
};

}  // namespace k417
