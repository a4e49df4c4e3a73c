#pragma once

#include <QMenuBar>
#include <QPointer>

#include <QStringList>
#include <QWidget>
#include <memory>

#include "graphs/KanWyk.h"

class QDateEdit;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableView;
class QTableWidget;
class QTimeEdit;

namespace k417 {

class ArchiveFile;
class DataTable;
class OpenFileHost;
class TotalsTable;

// The data table ("TD") over the graph: the records of the graph's X range with the shown
// values, the two legends and, for an hourly archive, the "REPORT from...to..." totals.
class TTABdane : public QWidget {
    Q_OBJECT
  public:
    // from, to: the graph's X range (seconds since 1970 of the device's clock).
    TTABdane(const ArchiveFile& file, const QList<KanWyk>& values, double from, double to,
             QWidget* parent = nullptr);
    ~TTABdane() override;

    // Reads the file into the table; status: where the reading is told (the selection frame's).
    void wypelnij_tabele(class StatusBar* status = nullptr);
    QMenuBar* menu() const { return menu_; }

    void BobliczClick();
    // The pop-up menu's "Save as CSV...": the table's records and values as CSV.
    void saveCsv();
    // What a save says: the file's whole name and how many rows went in.
    static QString savedText(const QString& path, qint64 rows);
    void BwszystsumatClick();
    bool totalsShown() const;

    DataTable& table() const { return *table_; }
    const TotalsTable& totals() const { return *totals_; }
    QTableView* grid() const { return TAB_; }
    QTableWidget* totalsGrid() const { return TABpom_; }
    static QStringList recordLegend();
    static QStringList valueLegend();

  signals:
    void returnRequested();
    void printRequested();

  private:
    const ArchiveFile& file_;
    QList<KanWyk> values_;
    QList<int> shown_;  // the shown values' indices
    bool hourly_;
    std::unique_ptr<DataTable> table_;
    std::unique_ptr<TotalsTable> totals_;
    // Shown in the main window, which takes it; deleted with this view if still there.
    QPointer<QMenuBar> menu_;
    QGroupBox* GBrozsum_;
    QDateEdit* POCZdata_;
    QTimeEdit* POCZczas_;
    QDateEdit* KONCdata_;
    QTimeEdit* KONCczas_;
    QPushButton* Boblicz_;
    QLabel* Ldane_;
    QLabel* LTD_;
    QProgressBar* CGT_;
    QTableView* TAB_;
    QWidget* PNrozsum_;
    QTableWidget* TABpom_;
};

}  // namespace k417
