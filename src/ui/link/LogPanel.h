#pragma once

#include "link/DevicePanel.h"
#include "link/LogRead.h"

class QLineEdit;
class QProgressBar;
class QPushButton;

namespace k417 {

// A device register read into a log file; the event and the authorization log panels differ
// only in their texts and request words.
class LogPanel : public DevicePanel {
    Q_OBJECT
  public:
    LogPanel(LogRead::Kind kind, const QString& name, const QString& section, OpenFileHost* host,
             QWidget* parent = nullptr);

    void BSTrjzdClick();
    void BSPrjzdClick() { requestStop(); }

    void setReading(bool reading) override;

  private:
    LogRead::Kind kind_;
    QPushButton* BSTrjzd_;
    QPushButton* BSPrjzd_;
    QLineEdit* ELR_;
    QProgressBar* CGA_;
};

}  // namespace k417
