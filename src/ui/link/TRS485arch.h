#pragma once

#include "link/DevicePanel.h"

class QDateEdit;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimeEdit;

namespace k417 {

// "Read archive...": the device's main archive of a chosen interval into a main archive file.
class TRS485arch : public DevicePanel {
    Q_OBJECT
  public:
    TRS485arch(const QString& section, OpenFileHost* host, QWidget* parent = nullptr);

    void BAdatyClick();
    void BSTarchClick();
    void BSParchClick() { requestStop(); }

    void setReading(bool reading) override;

  private:
    void enablePickers(bool enabled);

    QPushButton* BAdaty_;
    QLineEdit* ERSpocz_;
    QLineEdit* ERSkonc_;
    QDateEdit* DP_;
    QTimeEdit* TP_;
    QDateEdit* DK_;
    QTimeEdit* TK_;
    QPushButton* BSTarch_;
    QPushButton* BSParch_;
    QLineEdit* ELR_;
    QProgressBar* CGA_;
    QList<QWidget*> intervalControls_;
    QByteArray youngest_;  // of the archive information: what a read can expect to reach
    int recordLength_ = 0;
};

}  // namespace k417
