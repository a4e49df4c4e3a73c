#pragma once

#include <QWidget>

namespace k417 {

// A small drawing of a K417 flow computer front, for the title panels.
class DeviceLogo : public QWidget {
    Q_OBJECT
  public:
    explicit DeviceLogo(QWidget* parent = nullptr);
    QSize sizeHint() const override { return QSize(120, 72); }

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace k417
