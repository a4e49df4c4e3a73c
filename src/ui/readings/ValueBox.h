#pragma once

#include <QFrame>

class QLabel;
class QLineEdit;

namespace k417 {

struct KN_WZ;

// The value box of one reading element on its group's picture: "PNwz" + identifier with
// the label "LBwz" (caption and unit) and the read-only edit "EDwz" (the current value).
class ValueBox : public QFrame {
    Q_OBJECT
  public:
    ValueBox(const KN_WZ& element, QWidget* parent);

    void setElement(const KN_WZ& element);
    void setValue(const QString& value);
    QLabel* label() const { return label_; }
    QLineEdit* edit() const { return edit_; }
    // Button face while dragged, window colour otherwise.
    void setDragged(bool dragged);

  private:
    QLabel* label_;
    QLineEdit* edit_;
};

}  // namespace k417
