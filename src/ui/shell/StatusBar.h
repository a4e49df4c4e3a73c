#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

class QLabel;

namespace k417 {

// A status bar of fixed panels whose background colour follows the state of the work.
class StatusBar : public QWidget {
    Q_OBJECT
  public:
    // widths: one per panel; 0 lets the panel take the rest.
    StatusBar(const QString& name, const QList<int>& widths, QWidget* parent = nullptr);

    QString panelText(int panel) const;
    void setPanelText(int panel, const QString& text);
    QLabel* panel(int index) const { return panels_.value(index); }
    void setColor(const QColor& color);
    QColor color() const { return color_; }
    // The step panel emptied, in the button face of an idle bar (never the colour of the
    // step before it).
    void clearStep();

  private:
    QList<QLabel*> panels_;
    QColor color_;
};

}  // namespace k417
