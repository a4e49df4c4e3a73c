#pragma once

#include "link/DevicePanel.h"

class QLineEdit;

namespace k417 {

// "Status...": what the device reports about its archive and its MMC/SD card.
class TRS485archstat : public DevicePanel {
    Q_OBJECT
  public:
    TRS485archstat(const QString& section, OpenFileHost* host, QWidget* parent = nullptr);

    void BinformacjeClick();

  private:
    QList<QLineEdit*> edits_;
};

}  // namespace k417
