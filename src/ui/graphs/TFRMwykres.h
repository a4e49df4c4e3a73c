#pragma once

#include <QList>
#include <QVector>
#include <QWidget>
#include <functional>
#include <optional>

#include "archive/FileStamp.h"
#include "graphs/GraphData.h"
#include "graphs/GraphSettings.h"
#include "graphs/GraphStore.h"
#include "graphs/KanWyk.h"

class QCheckBox;
class QCPItemStraightLine;
class QKeyEvent;
class QCPRange;
class QCustomPlot;
class QLabel;
class QLineEdit;
class QMouseEvent;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace k417 {

class ArchiveFile;
class Progress;

// The graph window ("WK"): the chosen values of the open archive over time, page by page,
// with zoom, scrolling, lines or stairs, point markers, a user Y scale and the 0-100 % view.
class TFRMwykres : public QWidget {
    Q_OBJECT
  public:
    // section: the user-device section of the graph settings; settings: read from it once.
    // With store false (a graph drawn for a file) the window writes nothing.
    TFRMwykres(const ArchiveFile& file, QList<KanWyk>& values, const QString& section,
               const GraphSettings& settings, bool store = true, QWidget* parent = nullptr);

    const GraphSettings& settings() const { return settings_; }
    // New settings from the settings dialog; ustaw_wykres applies them.
    void setSettings(const GraphSettings& settings) { settings_ = settings; }

    // The chosen values read from the file; a read that fails or ends early is reported.
    void readSeries(Progress& progress);
    // The file is as it was when the graph read it; otherwise the user is told (the graph
    // then reads nothing more from it) and false.
    bool fileUnchanged();
    static QString changedText(const QString& name) {
        return QStringLiteral("The file:\n") + name +
               QStringLiteral(
                   "\nhas been changed since the graph was drawn.\nOpen the file again.");
    }
    // The file may be read again: unchanged since the graph read it (a change is said once,
    // and then nothing more is read).
    bool mayRead();
    // The last read of the file failed or ended before its last record.
    bool readFailed() const { return readFailed_; }
    // Reads the file into the series, builds the title and applies the settings.
    void wczytaj_dane(Progress& progress);
    void ustaw_wykres();
    void WKRPageChange();
    // After the values' settings changed: colours, visibility and value rows.
    void applyValueSettings();

    // The pop-up menu's two items call these (the selection frame's dialogs).
    std::function<void()> showHideValues;
    std::function<void()> graphSettings;

    QCustomPlot* chart() const { return WKR_; }
    // Gives the chart what it shows of each value (read again only when the view changed,
    // unless forced).
    void feedView(bool force = false);
    int page() const { return page_; }
    int screenCount() const;
    QStringList titleLines() const { return title_; }
    // Every point of every value as drawn (0..100 in the percent view); reads the whole file.
    const QVector<GraphSeries>& series() const;
    // The values' points, read from the file for what the chart shows.
    const GraphStore& data() const { return data_; }

    // Toolbar actions, by their control names.
    void TBwkr_calyClick();
    void przesun_wykres(const QString& buttonName);
    void percentZoom(double percent);
    void WKRliniaClick();
    void WKRpunktyClick();
    void WKRautoYClick();
    // Screen page (from 1), within the screens there are.
    void setPage(int page);
    void BFirstPageClick() { setPage(1); }
    void ButtonPreviousClick() { setPage(page_ - 1); }
    void ButtonNextClick() { setPage(page_ + 1); }
    void BLastPageClick() { setPage(screenCount()); }
    void przelicz_procent();
    // Zoom to a rectangle in axis coordinates, and undo.
    void zoomTo(double x1, double x2, double y1, double y2);
    void undoZoom();
    // Beside the graph when the file's records are not in time order.
    static QString outOfOrderText() {
        return QStringLiteral(
            "The records of this file are not in time order (a clock set back, or a ring "
            "archive): each value is drawn at its own time. \"Sort by time...\" of the Selection "
            "menu writes the file in order.");
    }
    // The point button's hint when the points are left out.
    static QString pointsHiddenText(int room);
    // The cursor readout at a pixel of the chart: Y= and X=, the crosshair, and in each
    // shown value's row its value at the record nearest that time.
    void showCursor(const QPoint& pixel);
    // The mouse wheel over the chart: steps of 120 zoom the time axis around the pixel (in
    // when positive), or the Y axis with vertical.
    void wheelZoom(const QPoint& pixel, double steps, bool vertical);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QToolButton* tool(const QString& name, const QString& text, const QString& hint,
                      bool checkable = false);
    void buildRows();
    void fitRows();
    void clearReadout();
    void updateMarkers();
    void applyPageRange();
    void autoScaleY();
    void applyLine();
    void applyMarkers();
    void applyUserScale();
    // Writes the named keys of the settings; a failure is shown.
    void storeKeys(const QStringList& keys);
    void afterZoom();
    bool dataBeyond(bool horizontal, bool upwards) const;
    int firstActive() const;

    const ArchiveFile& file_;
    QList<KanWyk>& values_;
    QString section_;
    GraphSettings settings_;
    bool store_ = true;
    GraphStore data_;
    mutable QVector<GraphSeries> allPoints_;
    mutable std::optional<bool> allPointsPercent_;
    struct Fed {
        double from = 0, to = 0;
        int columns = 0;
        bool percent = false, breaks = false;
        bool operator==(const Fed& o) const {
            return from == o.from && to == o.to && columns == o.columns && percent == o.percent &&
                   breaks == o.breaks;
        }
    };
    std::optional<Fed> fed_;
    bool feeding_ = false;
    bool holdReplot_ = false;  // several settings applied, drawn once after
    bool changeSaid_ = false;  // a changed file was said once: the chart stays as it is
    QStringList title_;
    QCustomPlot* WKR_;
    QLabel* Yinf_;
    QLabel* LEinfo_;
    QLabel* Lorder_;
    QCheckBox* CBXskala_proc_;
    QLineEdit* EY_;
    QLineEdit* EX_;
    QVBoxLayout* rows_;
    QWidget* OPISY_;
    QCPItemStraightLine* crosshair_ = nullptr;
    QVector<QLabel*> readouts_;  // one per value row
    QScrollArea* rowsScroll_ = nullptr;
    int page_ = 1;
    int pointsPerScreen_ = 2000;
    int markerSize_ = 3;
    bool autoY_ = true;
    bool zoomed_ = false;
    struct Ranges {
        double x1, x2, y1, y2;
    };
    std::optional<Ranges> beforeZoom_;
    QPoint pressAt_;
    bool readFailed_ = false;
    FileStamp readStamp_;
};

}  // namespace k417
