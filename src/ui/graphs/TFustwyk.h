#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace k417 {

class TFRMwykres;

// "Graph settings": lines, points, colours, user Y scale and screens of the graph.
class TFustwyk : public QDialog {
    Q_OBJECT
  public:
    TFustwyk(TFRMwykres* graph, const QString& section, QWidget* parent = nullptr);

    void CBLClick();
    void CBPClick();
    void CBYClick();
    void CBpodzielClick();
    void WYKRESkolor(QLabel* panel);
    // Leaving EYmin or EYmax; false when a value is wrong (message shown).
    bool OSY_max_min_exit();
    bool EilepunktExit();
    // OK (sender "Bpowrot") writes every key and applies them to the graph.
    void BpowrotClick(const QString& sender);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    static bool keyPasses(QLineEdit* edit, const QString& typed, bool numberField);
    void paint(QWidget* w, const QColor& c);
    void enable(const QList<QWidget*>& widgets, bool on);
    quint32 colourOf(QLabel* panel) const;

    TFRMwykres* graph_;
    bool checking_ = false;
    QString section_;
    QCheckBox* CBL_;
    QComboBox* CBRW_;
    QSpinBox* CSE1_;
    QCheckBox* CBP_;
    QSpinBox* CSE2_;
    QLabel* PKT_;
    QLabel* OTH_;
    QCheckBox* CBY_;
    QLineEdit* EYmax_;
    QLineEdit* EYmin_;
    QCheckBox* CBpodziel_;
    QCheckBox* CBprzerwy_;
    QLineEdit* Eilepunkt_;
    QColor lastColour_ = Qt::white;
};

}  // namespace k417
