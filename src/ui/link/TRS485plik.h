#pragma once

#include "link/CardFileRead.h"
#include "link/DevicePanel.h"

class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace k417 {

// "Read other files...": the sizes of the card's event log, authorization log and hourly
// archive files, and a copy of one of them into a file on the PC.
class TRS485plik : public DevicePanel {
    Q_OBJECT
  public:
    TRS485plik(const QString& section, OpenFileHost* host, QWidget* parent = nullptr);

    void BPplikiClick();
    void BSTarchClick();
    void BSParchClick() { requestStop(); }

    void setReading(bool reading) override;

  private:
    QRadioButton* radio(CardFileRead::Kind kind) const;

    QRadioButton* RBer_;
    QRadioButton* RBvr_;
    QRadioButton* RBhta_;
    QPushButton* BPpliki_;
    QPushButton* BSTarch_;
    QPushButton* BSParch_;
    QLineEdit* ELR_;
    QProgressBar* CGA_;
    CardFileRead::Sizes sizes_;
};

}  // namespace k417
