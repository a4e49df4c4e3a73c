#pragma once

#include <QDialog>
#include <QList>

#include "graphs/KanWyk.h"

namespace k417 {

class TFRMust1kan;

// "Settings of values on graph": one row per chosen value; OK stores them.
class TFustkan : public QDialog {
    Q_OBJECT
  public:
    TFustkan(QList<KanWyk>& values, const QString& section, QWidget* parent = nullptr);

    // OK (sender "Bustaw") stores every row; Cancel nothing.
    void BustawClick(const QString& sender);
    TFRMust1kan* row(int i) const;

  private:
    QList<KanWyk>& values_;
    QString section_;
};

}  // namespace k417
