#pragma once

#include <QList>
#include <QPoint>
#include <QWidget>
#include <array>

#include "readings/KN_WZ.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QTabWidget;

namespace k417 {

class ValueBox;

// The tab "VISUALIZATION" of current readings: per group a picture of the plant with the
// value boxes of the chosen elements. The layout of the device address lives in
// "K417-RP.wz"; only ADMIN changes it (the settings dialog, dragging a box).
class VisualPages : public QWidget {
    Q_OBJECT
  public:
    // address: the two-digit device address; user: the logged-in program user.
    VisualPages(const QString& address, const QString& user, QWidget* parent = nullptr);

    // The stored layout: pictures, elements and their boxes (construction).
    void load();
    bool layoutAvailable() const { return layoutAvailable_; }
    void setLayoutAvailable() { layoutAvailable_ = true; }
    const QList<KN_WZ>& elements() const { return elements_; }
    // START: the device's elements; shown flags, positions and boxes go over by identifier,
    // boxes of elements that are gone are destroyed.
    void carryOver(const QList<KN_WZ>& fresh);
    // Empty value boxes (START) and a tick's values (one per element).
    void clearValues();
    void showValues(const QList<QString>& values);
    // The settings button is disabled while reading runs.
    void setReading(bool reading);
    ValueBox* box(int element) const { return boxes_.value(element); }

    void BustwizClick();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool admin() const;
    // Pictures and tab sheets from the layout; false when a picture could not be loaded.
    bool loadPictures();
    void createBox(int element);
    void destroyBox(int element);
    void endDrag(ValueBox* box);

    QString address_;
    QString user_;
    bool layoutAvailable_ = false;
    QList<KN_WZ> elements_;
    QList<ValueBox*> boxes_;  // one per element, null without a box
    QLabel* Lkom_;
    QPushButton* Bustwiz_;
    QTabWidget* PGwiz_;
    std::array<QWidget*, 6> sheets_{};
    std::array<QScrollArea*, 6> scrolls_{};
    std::array<QWidget*, 6> canvases_{};
    std::array<QLabel*, 6> images_{};
    ValueBox* dragged_ = nullptr;
    QPoint grab_;
};

}  // namespace k417
