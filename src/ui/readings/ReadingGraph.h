#pragma once

#include <QList>
#include <QWidget>
#include <functional>

#include "readings/ReadingGraphSettings.h"
#include "readings/SlidingRange.h"

class QCPGraph;
class QCheckBox;
class QCustomPlot;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSplitter;

namespace k417 {

class IniFile;
class ReadingTables;

// The tab "GRAPH" of current readings: one running line per table row over the device's
// date and time, a legend of check boxes and colour panels, the points kept per line and
// the Y range. Settings are kept per window section in K417-RP.cfg.
class ReadingGraph : public QWidget {
    Q_OBJECT
  public:
    ReadingGraph(const QString& section, QWidget* parent = nullptr);

    // Construction: the stored settings into the controls, and written back.
    void loadSettings();
    // START: the old legend and lines go, the settings are locked and the Y axis set up.
    void clearLegend();
    void lock();
    // STOP.
    void unlock();
    // One check box, colour panel and line per table row; every row key written.
    void buildLegend(const ReadingTables& tables);
    // The point of row r (from 1) of table g; x in seconds of the device's clock (NaN when
    // the device's date and time are no time: the legend still shows the value's state).
    void addPoint(int g, int r, const QString& value, double x);
    // After a tick's points: axes fitted and the chart redrawn.
    void refresh();
    // The device's "yy-mm-dd" and "hh:nn:ss" as the x value; false when they are no time.
    static bool timeOf(const QString& date, const QString& time, double& x);

    const ReadingGraphSettings& settings() const { return settings_; }
    QCustomPlot* chart() const { return WKR_; }
    int lines() const;
    int points(int g, int r) const;

    void Button1Click();
    void WE_Click(int g, int r);
    void PKClick(int g, int r);
    bool EpktExit();
    bool EminEmaxExit(QLineEdit* edit);
    void CBXautoClick();
    void WKRMouseMove(const QPoint& pixel);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    struct Row {
        int g = 0;
        int r = 0;
        QString caption;
        QCheckBox* check = nullptr;
        QFrame* panel = nullptr;
        QCPGraph* line = nullptr;
        unsigned colour = 0;
        bool marks = false;
        // The values' range, kept as points come and go (in time order).
        bool rangeKnown = false;
        SlidingRange range;
    };
    Row* row(int g, int r);
    void applyAxis();
    void setFixedRange(double min, double max);
    void saveSettings();
    void saveRow(const Row& row);
    bool save(const std::function<void(IniFile&)>& change);
    void setColour(Row& row, unsigned colour);
    void trimTo(int points);
    void fitLegend();
    static void mark(QLineEdit* edit, bool wrong);

    QString section_;
    ReadingGraphSettings settings_;
    QCustomPlot* WKR_;
    QScrollArea* OPISY_;
    QSplitter* split_;
    bool legendSized_ = false;  // the user moved the line above the legend
    QWidget* legend_;
    QGridLayout* legendGrid_;
    QLabel* Label17_;
    QLineEdit* Epkt_;
    QCheckBox* CBXauto_;
    QLabel* Label18_;
    QLineEdit* Emin_;
    QLabel* Label19_;
    QLineEdit* Emax_;
    QPushButton* Button1_;
    QLineEdit* EY_;
    QLineEdit* EX_;
    QList<Row> rows_;
    bool locked_ = false;
    bool checking_ = false;
};

}  // namespace k417
