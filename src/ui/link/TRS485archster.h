#pragma once

#include "link/ArchiveControl.h"
#include "link/DevicePanel.h"

class QCheckBox;

namespace k417 {

// "Control...": start and stop archiving, a new archive file (erasing the card or not) and
// the reset of the usage indicator, each with a device user and password.
class TRS485archster : public DevicePanel, private ArchiveControl::Operator {
    Q_OBJECT
  public:
    TRS485archster(const QString& section, OpenFileHost* host, QWidget* parent = nullptr);

    void BstartClick();
    void BstopClick();
    void BnewarchClick();
    void BnewarchCLSClick();
    void BzerujwskClick();

  private:
    void runFunction(ArchiveControl::Function function);

    bool confirmErase(const ArchiveControl::Box& question) override;
    std::optional<ArchiveControl::Identity> identify(const QString& functionName,
                                                     const QList<QByteArray>& users) override;
    bool awaitConfirmation(const QString& functionName, ConfirmationWait& wait) override;

    QCheckBox* CBXdopisz_;
};

}  // namespace k417
