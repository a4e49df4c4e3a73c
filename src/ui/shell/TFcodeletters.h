#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

namespace k417 {

// "Code letters...": the device's code letters learned from its own files, and kept as the
// program's setting.
class TFcodeletters : public QDialog {
    Q_OBJECT
  public:
    explicit TFcodeletters(QWidget* parent = nullptr);

    void BaddClick();
    void BsaveClick();
    QString result() const;

  private:
    void learn();

    QStringList files_;
    QByteArray letters_;
    QListWidget* Lfiles_;
    QLabel* Lresult_;
    QPushButton* Bsave_;
};

}  // namespace k417
