#pragma once

#include <QList>

#include "selection/SelectionPanel.h"
#include "selection/ValueSelection.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace k417 {

// Writes the records with data in which a chosen value is below, inside, outside or above
// its borders; one choice per process value, or per hourly totaliser and averaged value.
class TFRMsortwartosci : public SelectionPanel {
    Q_OBJECT
  public:
    // item: the menu item that opened the panel; it fixes the mode.
    TFRMsortwartosci(OpenFileHost& host, const QString& item, QWidget* parent = nullptr);
    void BstartClick() override;

    void CBK_wybor(int index);
    // The exit check of a border edit: yellow when empty or not a number.
    bool SEL_test_liczb(QLineEdit* edit);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The key filter of the border edits.
    bool SEL_blok_klaw(QLineEdit* edit, const QString& typed) const;
    void setEnabledLook(QLineEdit* edit, bool enabled);
    void paint(QLineEdit* edit, const QColor& color);

    ValueSelection::Mode mode_ = ValueSelection::Mode::Min;
    QList<QCheckBox*> boxes_;
    QList<QLineEdit*> lower_;  // null where the mode has no lower border
    QList<QLineEdit*> upper_;
    QLabel* LWprz_;
};

}  // namespace k417
