#pragma once

#include <QDialog>

namespace k417 {

// About software: the program's version, its maker and distributor.
class TAboutBox : public QDialog {
    Q_OBJECT
  public:
    explicit TAboutBox(QWidget* parent = nullptr);

  protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace k417
