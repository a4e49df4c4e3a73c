/*
 * Lets the user pick archive values for a graph, then shows the graph, its data table and their
 * print previews in one frame. A stacked layout holds the choosing page first. BstartClick adds a
 * graph page over it, and Tabeladanych1Click adds a table page built from the graph's visible X
 * range. Rows of the chosen list and entries of the shared list_.items are added and removed
 * together, so row i describes value i. The frame's own menu bar is installed in the host while
 * the graph shows, and closeGraph puts the main menu back.
 */
#include "graphs/ValueChoiceFrame.h"

#include <qcustomplot.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedLayout>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "archive/ArchiveFile.h"
#include "graphs/GraphSettings.h"
#include "graphs/ListaKanWyk.h"
#include "graphs/TFRMwykres.h"
#include "graphs/TFustkan.h"
#include "graphs/TFustwyk.h"
#include "graphs/ValueSettings.h"
#include "reports/DataTable.h"
#include "reports/ReportContent.h"
#include "reports/ReportDocument.h"
#include "reports/TFREP.h"
#include "reports/TTABdane.h"
#include "shell/Form.h"
#include "shell/IniFile.h"
#include "shell/OpenFileHost.h"
#include "shell/ProgramFolder.h"
#include "shell/Prompts.h"
#include "shell/StatusBar.h"
#include "shell/ViewProgress.h"

namespace k417 {

ValueChoiceFrame::ValueChoiceFrame(OpenFileHost& host, ListaKanWyk& list, const Texts& texts,
                                   const QStringList& available, const QString& deviceAddress,
                                   QWidget* parent)
    : QWidget(parent),
      host_(host),
      list_(list),
      section_(ValueSettings::section(host.loggedUser(), deviceAddress)) {
    setObjectName(texts.formName);
    // The chosen list starts empty, so the shared list is emptied to keep the two in step from the
    // first value on.
    list_.items.clear();
    pages_ = new QStackedLayout(this);
    auto* choose = new QWidget(this);
    pages_->addWidget(choose);
    auto* layout = new QVBoxLayout(choose);

    QLabel* title = Form::label(choose, texts.title, QStringLiteral("Label1"), true);
    QFont big = title->font();
    // The title is a quarter larger than the default label font; for example 8 pt becomes 10 pt.
    big.setPointSizeF(big.pointSizeF() * 1.25);
    title->setFont(big);
    layout->addWidget(title);

    auto* grid = new QGridLayout;
    grid->addWidget(Form::label(choose, texts.availableLabel, QString(), true), 0, 0);
    grid->addWidget(Form::label(choose, texts.availableNote), 1, 0);
    grid->addWidget(Form::label(choose, texts.chosenLabel, QString(), true), 0, 2);
    L_kan_dost_ = new QListWidget(choose);
    L_kan_dost_->setObjectName(QStringLiteral("L_kan_dost"));
    // Extended selection gives the SHIFT and CTRL group selection that the help text below
    // describes.
    L_kan_dost_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    L_kan_dost_->addItems(available);
    grid->addWidget(L_kan_dost_, 2, 0);
    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    QPushButton* add = Form::button(choose, QStringLiteral(">>"), QStringLiteral("Bkan_wybrane"));
    add->setToolTip(texts.addHint);
    middle->addWidget(add);
    middle->addStretch(1);
    grid->addLayout(middle, 2, 1);
    L_kan_wybran_ = new QListWidget(choose);
    L_kan_wybran_->setObjectName(QStringLiteral("L_kan_wybran"));
    L_kan_wybran_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->addWidget(L_kan_wybran_, 2, 2);
    auto* side = new QVBoxLayout;
    for (const char* line : {"Deleting values from graph:", "select values and press button"}) {
        side->addWidget(Form::label(choose, QLatin1String(line)));
    }
    QPushButton* remove = Form::button(choose, QStringLiteral("Delete selected values from graph"),
                                       QStringLiteral("Bkan_usun"));
    side->addWidget(remove);
    side->addWidget(Form::label(choose, QStringLiteral("or")));
    side->addWidget(Form::label(choose, QStringLiteral("double click on value.")));
    side->addSpacing(12);
    QPushButton* showHide =
        Form::button(choose, QStringLiteral("Show / Hide values..."), QStringLiteral("Bustkan"));
    side->addWidget(showHide);
    side->addStretch(1);
    grid->addLayout(side, 2, 3);
    grid->addWidget(Form::label(choose, QStringLiteral("Number of values in archive file:")), 3, 0);
    grid->addWidget(
        Form::label(choose, QString::number(available.size()), QStringLiteral("Lkanall"), true), 4,
        0);
    grid->addWidget(Form::label(choose, QStringLiteral("Number of selected values on graph:")), 3,
                    2);
    Lkanwyb_ = Form::label(choose, QStringLiteral("0"), QStringLiteral("Lkanwyb"), true);
    grid->addWidget(Lkanwyb_, 4, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    layout->addLayout(grid, 1);

    QPlainTextEdit* help = Form::memo(
        choose, QStringLiteral("Select values:\t\tSHIFT + left mouse button - group select from "
                               "mark to mark.\n\t\t\tCTRL + left mouse button - group select by "
                               "single mark.\nMoving values to graph:\tdouble click left mouse "
                               "button moves one value to graph.\n\t\t\tButton [>>] moves selected "
                               "values to graph."));
    // The help text has four lines, and the height fits exactly four plus 12 pixels for the
    // frame's margins.
    help->setFixedHeight(help->fontMetrics().lineSpacing() * 4 + 12);
    // Tab stops that line the two columns of the help text up in the screen's font.
    const QFontMetrics fm = help->fontMetrics();
    // With label widths of 80 and 140 pixels the stop is 70. The 80-pixel label plus two tabs, the
    // 140-pixel label plus one tab, and the three leading tabs of the continuation lines all end
    // at 210 pixels.
    help->setTabStopDistance(
        qMin(fm.horizontalAdvance(QStringLiteral("Select values:")),
             fm.horizontalAdvance(QStringLiteral("Moving values to graph:")) / 2));
    layout->addWidget(help);
    auto* go = new QHBoxLayout;
    go->addWidget(Form::label(choose, texts.graphNote));
    go->addStretch(1);
    QPushButton* start = Form::button(choose, texts.graphButton, QStringLiteral("Bstart"));
    start->setMinimumWidth(120);
    go->addWidget(start);
    layout->addLayout(go);
    CG1_ = new QProgressBar(choose);
    CG1_->setObjectName(QStringLiteral("CG1"));
    CG1_->setValue(0);
    layout->addWidget(CG1_);
    SBfunkcje_ = new StatusBar(QStringLiteral("SBfunkcje"), {90, 0}, choose);
    SBfunkcje_->setPanelText(0, QStringLiteral("Operation status"));
    layout->addWidget(SBfunkcje_);

    connect(add, &QPushButton::clicked, this, &ValueChoiceFrame::Bkan_wybraneClick);
    // A double click goes through the same handler as the button, so it moves every selected item,
    // not only the clicked one.
    connect(L_kan_dost_, &QListWidget::itemDoubleClicked, this, [this] { Bkan_wybraneClick(); });
    connect(remove, &QPushButton::clicked, this, &ValueChoiceFrame::Bkan_usunClick);
    connect(L_kan_wybran_, &QListWidget::itemDoubleClicked, this, [this] { Bkan_usunClick(); });
    connect(showHide, &QPushButton::clicked, this, &ValueChoiceFrame::BustkanClick);
    connect(start, &QPushButton::clicked, this, &ValueChoiceFrame::BstartClick);
    buildMenu(texts.menuName);
}

// closeGraph deletes the table and the graph and gives the host its main menu back. The menu
// pointer is null if the host has already deleted the menu, and deleting null does nothing.
ValueChoiceFrame::~ValueChoiceFrame() {
    closeGraph();
    list_.items.clear();
    delete menu_;
}

// The menu bar has no parent here; once installed, the host holds it, which is why menu_ is a
// guarded pointer.
void ValueChoiceFrame::buildMenu(const QString& name) {
    menu_ = new QMenuBar;
    menu_->setObjectName(name);
    QAction* back = menu_->addAction(QStringLiteral(" &Return... "));
    back->setObjectName(QStringLiteral("WKRpowrfiltr"));
    connect(back, &QAction::triggered, this, &ValueChoiceFrame::WKRpowrfiltrClick);
    QMenu* settings = menu_->addMenu(QStringLiteral(" &Settings "));
    settings->setObjectName(QStringLiteral("Ustawieniawykresu1"));
    QAction* lines = settings->addAction(QStringLiteral("Show / Hide values..."));
    lines->setObjectName(QStringLiteral("WKRlinie"));
    connect(lines, &QAction::triggered, this, &ValueChoiceFrame::WKRlinieClick);
    QAction* graph = settings->addAction(QStringLiteral("Graph settings..."));
    graph->setObjectName(QStringLiteral("WKRwykres"));
    connect(graph, &QAction::triggered, this, &ValueChoiceFrame::WKRwykresClick);
    QAction* print = menu_->addAction(QStringLiteral(" &Print graph... "));
    print->setObjectName(QStringLiteral("Raport1"));
    print->setShortcut(QKeySequence::Print);
    connect(print, &QAction::triggered, this, &ValueChoiceFrame::Raport1Click);
    QAction* table = menu_->addAction(QStringLiteral(" &Data table... "));
    table->setObjectName(QStringLiteral("Tabeladanych1"));
    connect(table, &QAction::triggered, this, &ValueChoiceFrame::Tabeladanych1Click);
}

void ValueChoiceFrame::updateCount() {
    Lkanwyb_->setText(QString::number(L_kan_wybran_->count()));
}

// Moves each selected available item into the chosen list once, deselecting it either way, and
// appends a matching value built by makeValue with the item's index. The configuration file is
// saved once at the end, and only when a value's settings were stored.
void ValueChoiceFrame::Bkan_wybraneClick() {
    IniFile ini(ProgramFolder::configFile());
    bool added = false;
    for (int i = 0; i < L_kan_dost_->count(); ++i) {
        QListWidgetItem* item = L_kan_dost_->item(i);
        if (!item->isSelected()) {
            continue;
        }
        item->setSelected(false);
        const QString text = item->text();
        // An item already in the chosen list is skipped, so pressing the button again with the
        // same selection adds nothing.
        if (!L_kan_wybran_->findItems(text, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty()) {
            continue;
        }
        L_kan_wybran_->addItem(text);
        KanWyk value = makeValue(i, text);
        // The colours in use are gathered anew for each item, so they include values appended
        // earlier in this same pass.
        QList<quint32> taken;
        for (const KanWyk& chosen : list_.items) {
            taken << chosen.kolor;
        }
        // load is handed the colours already in use; when it returns false the value is stored.
        // store stands before the ||, so it still runs after an earlier store has set added.
        if (!ValueSettings::load(ini, section_, value, taken)) {
            // The new colour is kept, so the value looks the same next time.
            added = ValueSettings::store(ini, section_, value) || added;
        }
        list_.items.append(value);
    }
    updateCount();
    QString why;
    // A failed save shows the file's path and the reason.
    if (added && !ini.save(&why)) {
        Prompts::instance().writeFailed(this, ini.path(), why, QStringLiteral("FILE ERROR !!!"));
    }
}

// Removes the selected rows and the values at the same indices. i advances only past kept rows,
// because takeItem shifts the later rows up. With rows A, B, C and A, B selected: A goes at 0, B
// moves to 0 and goes, C moves to 0 and stays, and the loop ends with one row.
void ValueChoiceFrame::Bkan_usunClick() {
    for (int i = 0; i < L_kan_wybran_->count();) {
        if (L_kan_wybran_->item(i)->isSelected()) {
            delete L_kan_wybran_->takeItem(i);
            list_.items.removeAt(i);
        } else {
            ++i;
        }
    }
    updateCount();
}

// With no chosen value there is nothing to set, so no dialog opens.
void ValueChoiceFrame::BustkanClick() {
    if (list_.items.isEmpty()) {
        return;
    }
    TFustkan dialog(list_.items, section_, this);
    dialog.exec();
}

// Nothing happens without an open file. Any earlier graph and table are deleted first, so only one
// graph page exists.
void ValueChoiceFrame::BstartClick() {
    if (L_kan_wybran_->count() == 0) {
        Prompts::instance().plain(this,
                                  QStringLiteral("No selected values to show on graph.\nSelect "
                                                 "values from list and press button [GRAPH]."));
        return;
    }
    const ArchiveFile* file = host_.openFile();
    if (!file) {
        return;
    }
    closeGraph();
    // The graph gets the open file, the chosen values and the graph settings read fresh from the
    // configuration file under this frame's section.
    graph_ = new TFRMwykres(*file, list_.items, section_,
                            GraphSettings::read(IniFile(ProgramFolder::configFile()), section_),
                            true, this);
    // The graph's own requests for these dialogs come back to the frame's handlers, which hold the
    // value list and the section.
    graph_->showHideValues = [this] { WKRlinieClick(); };
    graph_->graphSettings = [this] { WKRwykresClick(); };
    pages_->addWidget(graph_);
    {
        // The braces end the progress object as soon as the data is read, before the graph page is
        // shown and the menu installed.
        ViewProgress progress(CG1_, SBfunkcje_);
        graph_->wczytaj_dane(progress);
    }
    pages_->setCurrentWidget(graph_);
    host_.installMenu(menu_.data());
}

void ValueChoiceFrame::Raport1Click() {
    const ArchiveFile* file = host_.openFile();
    if (!graph_ || !file) {
        return;
    }
    const QString user = host_.loggedUser();
    // The preview builds its pages again when its description or page changes: by then the
    // graph may be gone, and the preview shows nothing rather than a deleted window.
    QPointer<TFRMwykres> graph = graph_;
    // The values are copied now, so a later change of the chosen list does not alter this
    // preview's pages.
    const QList<KanWyk> values = list_.items;
    auto* preview = new TFREP(
        'W', QStringLiteral(" - graph print preview"),
        [graph, values, file, user](const QString& description) {
            return graph ? ReportContent::graphPrint(*graph, values, *file, user, description)
                         : nullptr;
        },
        &host_, this);
    preview->start();
}

// Opens the data table page over the graph. It does nothing while a table is already open, or when
// the graph's fileUnchanged check fails.
void ValueChoiceFrame::Tabeladanych1Click() {
    const ArchiveFile* file = host_.openFile();
    if (!graph_ || !file || table_ || !graph_->fileUnchanged()) {
        return;
    }
    // The table holds what the graph shows now: its X range after paging, zoom and scrolling.
    const QCPRange range = graph_->chart()->xAxis->range();
    table_ = new TTABdane(*file, list_.items, range.lower, range.upper, this);
    pages_->addWidget(table_);
    pages_->setCurrentWidget(table_);
    host_.installMenu(table_->menu());
    connect(table_, &TTABdane::returnRequested, this, &ValueChoiceFrame::closeTable);
    connect(table_, &TTABdane::printRequested, this, &ValueChoiceFrame::printTable);
    table_->wypelnij_tabele(SBfunkcje_);
}

// Previews the open table: the hourly totals when the file is hourly and the table shows totals,
// otherwise the data rows.
void ValueChoiceFrame::printTable() {
    const ArchiveFile* file = host_.openFile();
    if (!table_ || !file || !graph_) {
        return;
    }
    QPointer<TTABdane> table = table_;  // as the graph's print: the table may go first
    const QString user = host_.loggedUser();
    // Title, user and file name are taken now; only the table itself is read again when the
    // preview rebuilds.
    const QStringList title = graph_->titleLines();
    const QString name = file->name;
    const bool totals = file->kind() == FileKind::Hourly && table->totalsShown();
    TFREP::Builder build;
    if (totals) {
        build = [table, title, user,
                 name](const QString& description) -> std::unique_ptr<ReportDocument> {
            if (!table) {
                return nullptr;
            }
            QList<int> widths;
            // Column widths are read at each rebuild, so the printout follows the widths the grid
            // has at that moment.
            for (int c = 0; c < table->totalsGrid()->columnCount(); ++c) {
                widths << table->totalsGrid()->columnWidth(c);
            }
            return ReportContent::totalsPrint(table->totals(), widths, title, user, name,
                                              description);
        };
    } else {
        build = [table, title, user,
                 name](const QString& description) -> std::unique_ptr<ReportDocument> {
            if (!table) {
                return nullptr;
            }
            QList<int> widths;
            for (int c = 0; c < table->table().columnCount(); ++c) {
                widths << table->grid()->columnWidth(c);
            }
            return ReportContent::dataPrint(table->table(), widths, title, user, name, description);
        };
    }
    auto* preview = new TFREP('D',
                              totals ? QStringLiteral(" - print preview, report from...to...")
                                     : QStringLiteral(" - data print preview"),
                              build, &host_, this);
    preview->start();
}

// Returns from the table to the graph. It runs from the table's own returnRequested signal, so the
// table is deleted later by the event loop rather than during its own emission. table_ is cleared
// at once so a new table can open.
void ValueChoiceFrame::closeTable() {
    if (!table_) {
        return;
    }
    host_.installMenu(menu_.data());
    pages_->setCurrentWidget(graph_);
    table_->deleteLater();
    table_ = nullptr;
}

// The table is the page over the graph and goes first. The main menu comes back only when a graph
// existed.
void ValueChoiceFrame::closeGraph() {
    if (table_) {
        delete table_;
        table_ = nullptr;
    }
    if (graph_) {
        host_.restoreMainMenu();
        delete graph_;
        graph_ = nullptr;
    }
}

void ValueChoiceFrame::WKRpowrfiltrClick() {
    closeGraph();
    pages_->setCurrentIndex(0);
}

// The dialog is given the chosen values and the section; only when it is accepted are they applied
// to the graph, if one exists.
void ValueChoiceFrame::WKRlinieClick() {
    TFustkan dialog(list_.items, section_, this);
    if (dialog.exec() == QDialog::Accepted && graph_) {
        graph_->applyValueSettings();
    }
}

// The dialog is given the current graph, and its OK writes the settings and applies them to that
// graph.
void ValueChoiceFrame::WKRwykresClick() {
    TFustwyk dialog(graph_, section_, this);
    dialog.exec();
}

}  // namespace k417
