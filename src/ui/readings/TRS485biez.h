#pragma once

#include <QList>
#include <array>
#include <memory>

#include "link/DevicePanel.h"
#include "readings/ReadingTables.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;
class QTimer;

namespace k417 {

class CurrentReadings;
class ReadingGraph;
class RSN485;
class VisualPages;

// "Read current values...": the device's process values and totalisers every period, in
// six tables, on a running graph and on pictures of the plant, and in the exchange files.
class TRS485biez : public DevicePanel {
    Q_OBJECT
  public:
    TRS485biez(const QString& section, const QString& user, OpenFileHost* host,
               QWidget* parent = nullptr);
    ~TRS485biez() override;

    void BstartClick();
    void BstopClick();
    void Tm1Timer();

    bool reading() const { return readings_ != nullptr; }
    int period() const { return period_; }
    ReadingGraph* graph() const { return graph_; }
    VisualPages* visual() const { return visual_; }
    QTableWidget* table(int g) const { return tables_[g]; }
    // Puts one tick's values on the screen: tables, value boxes and graph.
    void showTick(const ReadingTables& tables, const ReadingTables::Values& values);
    // The tables' rows from the captions (START).
    void showCaptions(const ReadingTables& tables);

  private:
    void stop();
    void emptyTables();
    void fitValueColumns();
    void setCell(int g, int row, int column, const QString& text);

    QLineEdit* ET_;
    QLabel* LOK_;
    QPushButton* Bstart_;
    QPushButton* Bstop_;
    QTabWidget* PC1_;
    QTabWidget* PCukl_;
    std::array<QLineEdit*, 5> Ep_{};
    std::array<QTableWidget*, ReadingTables::kGroups> tables_{};
    ReadingGraph* graph_;
    VisualPages* visual_;
    QTimer* Tm1_;
    QTimer* restart_;       // START again after the captions changed at every reading
    int changesInRow_ = 0;  // captions read again in a row
    int period_ = 5;
    std::unique_ptr<RSN485> link_;
    std::unique_ptr<CurrentReadings> readings_;
    bool busy_ = false;       // a start or a tick is waiting for the device
    bool stopAsked_ = false;  // STOP pressed meanwhile: done when it ends
};

}  // namespace k417
