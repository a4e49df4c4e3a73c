#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace k417 {

class ConfirmationWait;
class PieGauge;

// "Device confirmation": polls the archive state once it is shown, with the seconds on a
// pie gauge, and tells the result. It cannot be closed before the result is there.
class TVeryfBox : public QDialog {
    Q_OBJECT
  public:
    TVeryfBox(const QString& functionName, ConfirmationWait& wait, QWidget* parent = nullptr);

    bool finished() const { return finished_; }
    bool confirmed() const { return confirmed_; }

    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void poll();

    ConfirmationWait& wait_;
    PieGauge* gauge_;
    QLabel* seconds_;
    QLabel* result_;
    QPushButton* ok_;
    bool started_ = false;
    bool finished_ = false;
    bool confirmed_ = false;
};

}  // namespace k417
