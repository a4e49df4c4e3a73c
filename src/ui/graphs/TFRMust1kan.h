#pragma once

#include <QFrame>

#include "graphs/KanWyk.h"

class QCheckBox;
class QLabel;

namespace k417 {

// One row of the values' settings dialog: shown or hidden, colour, caption.
class TFRMust1kan : public QFrame {
    Q_OBJECT
  public:
    TFRMust1kan(const KanWyk& value, int position, QWidget* parent = nullptr);

    bool shown() const;
    quint32 colour() const { return colour_; }
    void setColour(quint32 colour);
    // The colour dialog, starting with the row's colour.
    void KANkolorClick();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QCheckBox* KANonoff_;
    QLabel* KANkolor_;
    quint32 colour_;
};

}  // namespace k417
