#pragma once

#include <QWidget>

namespace k417 {

// A round gauge: the part of a circle from 0 to value of maximum, filled.
class PieGauge : public QWidget {
    Q_OBJECT
  public:
    explicit PieGauge(int maximum, QWidget* parent = nullptr);

    int value() const { return value_; }
    int maximum() const { return maximum_; }
    void setValue(int value);
    void addProgress(int steps) { setValue(value_ + steps); }
    QSize sizeHint() const override { return {120, 120}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int maximum_;
    int value_ = 0;
};

}  // namespace k417
