#pragma once

#include <QDialog>
#include <QList>
#include <array>

#include "readings/KN_WZ.h"

class QCheckBox;
class QLineEdit;
class QScrollArea;

namespace k417 {

// "Visualization settings": per group whether its picture is shown and which file it is,
// and which elements have a value box. "OK" writes the layout of the device address.
class TFustwiz : public QDialog {
    Q_OBJECT
  public:
    TFustwiz(const QString& address, const QList<KN_WZ>& elements, QWidget* parent = nullptr);

    // The elements with the shown flags of the check boxes (after "OK").
    const QList<KN_WZ>& elements() const { return elements_; }

    void Bobrazek_AClick(int group);
    void BpowrotClick(bool ok);

    static QString pictureFilter();

  private:
    QString address_;
    QList<KN_WZ> elements_;
    std::array<QCheckBox*, 6> CX_{};
    std::array<QLineEdit*, 6> Epath_{};
    std::array<QWidget*, 6> SCR_{};
};

}  // namespace k417
