/*
 * Runs the current-readings panel. The constructor builds the period field, the counter,
 * START/STOP and three tabs: data tables with header fields, graph and visualization. BstartClick,
 * Tm1Timer and BstopClick drive the reading cycle. START checks the period, opens a link and a
 * CurrentReadings, reads the captions once and fills the tables through showCaptions, then arms
 * the single-shot Tm1 timer. Tm1's handler asks for one tick, shows it through showTick and rearms
 * itself one period later. busy_ and stopAsked_ make a STOP pressed during an exchange take effect
 * only when that exchange returns, and stop() tears the run down and re-enables the controls.
 */
#include "readings/TRS485biez.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <limits>

#include "link/RSN485.h"
#include "readings/CurrentReadings.h"
#include "readings/ReadingGraph.h"
#include "readings/ReadingValue.h"
#include "readings/VisualPages.h"
#include "shell/Form.h"
#include "shell/ProgramFolder.h"
#include "shell/Prompts.h"
#include "shell/StatusBar.h"

namespace k417 {

namespace {

// Starting column widths in pixels, one per table column. showCaptions widens a non-value column
// to its captions but never below these, and fitValueColumns only grows value columns from here.
constexpr int kWidths[ReadingTables::kColumns] = {45, 60, 45, 35, 80, 45, 35, 80,
                                                  45, 35, 80, 45, 35, 80, 45};

// Shows a failure only when it asks for a message box; its error flag picks the error icon,
// otherwise a warning.
void showFailure(QWidget* parent, const CurrentReadings::Failure& f) {
    if (f.box) {
        Prompts::instance().message(parent, f.text, f.caption,
                                    f.error ? Prompts::Icon::Error : Prompts::Icon::Warning,
                                    Prompts::Ok, Prompts::Ok);
    }
}

// The heading row and every third column from 0 (0, 3, 6, ...) are bold on the button colour;
// setCell applies this only when it first creates an item.
bool bold(int row, int column) {
    return row == 0 || column % 3 == 0;
}

}  // namespace

TRS485biez::TRS485biez(const QString& section, const QString& user, OpenFileHost* host,
                       QWidget* parent)
    : DevicePanel(section, host, parent) {
    setObjectName(QStringLiteral("BIEZACY"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);

    auto* top = new QHBoxLayout;
    top->addWidget(
        Form::label(this, QStringLiteral("Read data from device, transmission period:")));
    // Default period of 5 seconds, up to three characters; BstartClick checks the text before it
    // is used.
    ET_ = new QLineEdit(QStringLiteral("5"), this);
    ET_->setObjectName(QStringLiteral("ET"));
    ET_->setMaxLength(3);
    ET_->setFixedWidth(40);
    top->addWidget(ET_);
    top->addWidget(Form::label(this, QStringLiteral("[seconds]")));
    top->addSpacing(20);
    top->addWidget(Form::label(this, QStringLiteral("Reading counter:")));
    LOK_ = Form::label(this, QStringLiteral("0"), QStringLiteral("LOK"), true);
    LOK_->setMinimumWidth(50);
    top->addWidget(LOK_);
    Bstart_ = Form::button(this, QStringLiteral("START"), QStringLiteral("Bstart"));
    Bstop_ = Form::button(this, QStringLiteral("STOP"), QStringLiteral("Bstop"));
    Bstop_->setEnabled(false);
    top->addWidget(Bstart_);
    top->addWidget(Bstop_);
    top->addStretch(1);
    layout->addLayout(top);

    PC1_ = new QTabWidget(this);
    PC1_->setObjectName(QStringLiteral("PC1"));
    PC1_->setTabPosition(QTabWidget::West);
    auto* data = new QWidget;
    data->setObjectName(QStringLiteral("TSdane"));
    auto* d = new QVBoxLayout(data);
    auto* fields = new QGridLayout;
    // Each header field's grid row, column and column span; the label goes at column and the field
    // at column + 1.
    const struct {
        const char* label;
        const char* name;
        int row, column, span;
    } ep[] = {{"Name, version, device address:", "Ep1", 0, 0, 5},
              {"Date:", "Ep3", 1, 0, 1},
              {"Time:", "Ep4", 1, 2, 1},
              {"Data status:", "Ep2", 2, 0, 1},
              {"", "Ep5", 2, 2, 1}};
    for (const auto& e : ep) {
        // The Ep5 entry has no label, so only its field is placed.
        if (*e.label) {
            fields->addWidget(Form::label(data, QLatin1String(e.label)), e.row, e.column);
        }
        QLineEdit* f = Form::field(data, QLatin1String(e.name));
        fields->addWidget(f, e.row, e.column + 1, 1, e.span);
        // The index comes from the last digit of the name, not from the order of this table: "Ep3"
        // gives 3 - 1 = 2, so Ep_[2] is the date field that showTick fills from ep3.
        Ep_[QByteArray(e.name).right(1).toInt() - 1] = f;
    }
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);
    d->addLayout(fields);
    PCukl_ = new QTabWidget(data);
    PCukl_->setObjectName(QStringLiteral("PCukl"));
    PCukl_->setDocumentMode(true);
    for (int g = 0; g < ReadingTables::kGroups; ++g) {
        const QString letter(QLatin1Char(ReadingTables::letters()[g]));
        auto* t = new QTableWidget(1, ReadingTables::kColumns);
        t->setObjectName(QStringLiteral("SG") + letter);
        t->horizontalHeader()->hide();
        t->verticalHeader()->hide();
        t->verticalHeader()->setDefaultSectionSize(14);
        t->verticalHeader()->setMinimumSectionSize(14);
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        QFont small = t->font();
        small.setPointSize(8);
        t->setFont(small);
        for (int c = 0; c < ReadingTables::kColumns; ++c) {
            t->setColumnWidth(c, kWidths[c]);
        }
        tables_[g] = t;
        PCukl_->addTab(t, letter);
    }
    d->addWidget(PCukl_, 1);
    PC1_->addTab(data, QStringLiteral("DATA"));
    graph_ = new ReadingGraph(section, nullptr);
    PC1_->addTab(graph_, QStringLiteral("GRAPH"));
    visual_ = new VisualPages(section.right(2), user, nullptr);
    PC1_->addTab(visual_, QStringLiteral("VISUALIZATION"));
    layout->addWidget(PC1_, 1);
    addStatusBar();
    status()->setPanelText(0, QStringLiteral(" Operation status "));

    Tm1_ = new QTimer(this);
    // restart_ calls BstartClick directly, bypassing the START lambda, so changesInRow_ keeps
    // counting across automatic restarts; Tm1 is single-shot, so a new tick is scheduled only
    // after the previous one returns.
    restart_ = new QTimer(this);
    restart_->setSingleShot(true);
    connect(restart_, &QTimer::timeout, this, &TRS485biez::BstartClick);
    Tm1_->setObjectName(QStringLiteral("Tm1"));
    Tm1_->setSingleShot(true);
    connect(Tm1_, &QTimer::timeout, this, &TRS485biez::Tm1Timer);
    connect(Bstart_, &QPushButton::clicked, this, [this] {
        changesInRow_ = 0;  // the user starts afresh
        BstartClick();
    });
    connect(Bstop_, &QPushButton::clicked, this, &TRS485biez::BstopClick);

    // Puts the empty heading row in place and loads the stored visualization layout and graph
    // settings before any reading.
    emptyTables();
    visual_->load();
    graph_->loadSettings();
}

// The timer stops first so no tick runs during destruction, and readings_ is released before link_
// because it was built on *link_.
TRS485biez::~TRS485biez() {
    Tm1_->stop();
    readings_.reset();
    link_.reset();
}

// Creates each cell's item on first use, so the bold font and button background of headings and
// caption columns are set once; later calls change only text and shade.
void TRS485biez::setCell(int g, int row, int column, const QString& text) {
    QTableWidget* t = tables_[g];
    QTableWidgetItem* item = t->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        if (bold(row, column)) {
            QFont f = t->font();
            f.setBold(true);
            item->setFont(f);
            item->setBackground(palette().color(QPalette::Button));
        }
        t->setItem(row, column, item);
    }
    // Text is written only when it differs, so a value unchanged between ticks leaves the item
    // alone.
    if (item->text() != text) {
        item->setText(text);
    }
    // Only the value column of data rows is shaded from its text, in the same way
    // ValueBox::setValue shades its edit; other cells keep the background set at creation.
    if (column == 1 && row > 0) {
        QColor shade = palette().color(QPalette::Base);
        switch (ReadingValue::shade(text)) {
            case ReadingValue::Shade::Window:
                break;
            case ReadingValue::Shade::Face:
                shade = palette().color(QPalette::Button);
                break;
            case ReadingValue::Shade::Yellow:
                shade = Qt::yellow;
                break;
        }
        // A new item has no brush, so its first shade is always set even when the colour already
        // matches; after that it is set only on change.
        if (item->background().color() != shade || item->background().style() == Qt::NoBrush) {
            item->setBackground(shade);
        }
    }
}

// Cuts every table to its heading row and writes empty text into each heading cell, which also
// creates the heading items with their bold style.
void TRS485biez::emptyTables() {
    for (int g = 0; g < ReadingTables::kGroups; ++g) {
        tables_[g]->setRowCount(1);  // the heading row stays
        for (int c = 0; c < ReadingTables::kColumns; ++c) {
            setCell(g, 0, c, QString());
        }
    }
}

// Sizes each table to one heading row plus one row per caption row of its group, so row i of a
// group appears at table row i + 1.
void TRS485biez::showCaptions(const ReadingTables& tables) {
    for (int g = 0; g < ReadingTables::kGroups; ++g) {
        tables_[g]->setRowCount(1 + static_cast<int>(tables.rows[g].size()));
        for (int i = 0; i < tables.rows[g].size(); ++i) {
            for (int c = 0; c < ReadingTables::kColumns; ++c) {
                setCell(g, i + 1, c, tables.rows[g][i].cells[c]);
            }
        }
        // The widths fit the program's small font; a wider screen font widens a column to
        // its captions rather than cutting them.
        for (int c = 0; c < ReadingTables::kColumns; ++c) {
            // Value columns (1, 4, 7, ...) are left to fitValueColumns. For the others, a caption
            // needing 70 pixels in a column whose kWidths entry is 45 gets 70, while one needing
            // 30 stays at 45.
            if (c != 1 && c % 3 != 1) {
                tables_[g]->resizeColumnToContents(c);
                tables_[g]->setColumnWidth(c, qMax(kWidths[c], tables_[g]->columnWidth(c)));
            }
        }
    }
}

// Writes the five header fields, the element values and, per data row, column 1 plus the columns
// named through kTotalColumns; captions are not rewritten here.
void TRS485biez::showTick(const ReadingTables& tables, const ReadingTables::Values& v) {
    Ep_[0]->setText(v.ep1);
    Ep_[1]->setText(v.ep2);
    Ep_[2]->setText(v.ep3);
    Ep_[3]->setText(v.ep4);
    Ep_[4]->setText(v.ep5);
    visual_->showValues(v.elementValues);
    // The graph's x comes from the tick's date and time fields; if they cannot be parsed the point
    // gets NaN as its x.
    double x = 0;
    if (!ReadingGraph::timeOf(v.ep3, v.ep4, x)) {
        x = std::numeric_limits<double>::quiet_NaN();
    }
    for (int g = 0; g < ReadingTables::kGroups; ++g) {
        for (int i = 0; i < tables.rows[g].size(); ++i) {
            const ReadingTables::Row& row = tables.rows[g][i];
            setCell(g, i + 1, 1, row.cells[1]);
            graph_->addPoint(g, i + 1, row.cells[1], x);
            // For each column c listed in kTotalColumns, column c + 1 is updated only when column
            // c of the row holds text.
            for (const int c : ReadingTables::kTotalColumns) {
                if (!row.cells[c].isEmpty()) {
                    setCell(g, i + 1, c + 1, row.cells[c + 1]);
                }
            }
        }
    }
    // The graph is redrawn once, after every point of the tick has been added.
    graph_->refresh();
    fitValueColumns();
    if (tables.ungrouped > 0) {
        // Captions of a group without a table are read but shown nowhere: say so.
        status()->setPanelText(1, CurrentReadings::readStatus() + QStringLiteral("  ") +
                                      ReadingTables::ungroupedText(tables.ungrouped));
    }
}

void TRS485biez::fitValueColumns() {
    // A value never loses digits: its column widens to the longest value it has shown.
    for (QTableWidget* t : tables_) {
        const QFontMetrics metrics(t->font());
        // Each value column becomes the widest value text in its data rows plus 12 pixels, if that
        // is wider. A value 80 pixels wide in a 60-pixel column makes it 92; a narrower value
        // leaves it unchanged.
        for (int c = 1; c < ReadingTables::kColumns; c += 3) {
            int need = t->columnWidth(c);
            for (int r = 1; r < t->rowCount(); ++r) {
                if (const QTableWidgetItem* item = t->item(r, c)) {
                    need = qMax(need, metrics.horizontalAdvance(item->text()) + 12);
                }
            }
            if (need > t->columnWidth(c)) {
                t->setColumnWidth(c, need);
            }
        }
    }
}

// Reached from START (after its lambda resets changesInRow_), from restart_ and from Tm1Timer
// after the captions changed. It clears all that is shown, checks the period, then reads the
// captions before scheduling the first tick.
void TRS485biez::BstartClick() {
    restart_->stop();
    emptyTables();
    graph_->clearLegend();
    visual_->clearValues();
    QString message;
    QString caption;
    // A period of 0 means the text was rejected; message and caption then hold the warning to
    // show.
    const int period = CurrentReadings::period(ET_->text(), &message, &caption);
    QPalette p;  // the program's colours: button face once disabled while reading
    if (period == 0) {
        p.setColor(QPalette::Base, Qt::yellow);
    }
    // The palette is replaced on every start, so a yellow mark left by an earlier invalid period
    // clears once the period is valid.
    ET_->setPalette(p);
    if (period == 0) {
        ET_->setFocus();
        Prompts::instance().message(this, message, caption, Prompts::Icon::Warning, Prompts::Ok,
                                    Prompts::Ok);
        return;
    }
    period_ = period;
    // Writes back the period as parsed, so the field shows the value in use.
    ET_->setText(QString::number(period));
    beginRun();
    for (QLineEdit* e : Ep_) {
        e->clear();
    }
    Bstart_->setEnabled(false);
    Bstop_->setEnabled(true);
    LOK_->setText(QStringLiteral("0"));
    ET_->setEnabled(false);
    graph_->lock();
    visual_->setReading(true);

    // A new link and CurrentReadings are made for every start, and stop() releases both.
    link_ = makeLink();
    readings_ = std::make_unique<CurrentReadings>(*link_, ProgramFolder::path());
    RunProgress progress(*this, nullptr);
    CurrentReadings::Failure failure;
    // busy_ is true only while start() runs, so a STOP seen then is deferred through stopAsked_
    // instead of releasing the objects start() is using.
    busy_ = true;
    const bool started = readings_->start(progress, failure);
    busy_ = false;
    if (!started) {
        // A start ended by STOP gets no message; either way stop() resets the controls.
        if (!failure.stopped) {
            showFailure(this, failure);
        }
        stop();
        return;
    }
    showCaptions(readings_->tables);
    visual_->carryOver(readings_->tables.elements);
    graph_->buildLegend(readings_->tables);
    visual_->setLayoutAvailable();
    // A STOP pressed during start() takes effect here, after the captions were shown.
    if (stopAsked_) {
        stop();
        return;
    }
    // The first tick follows after 100 milliseconds rather than after a full period.
    Tm1_->start(100);
}

// Runs one reading. Read updates the counter and the screen, Incomplete shows nothing but keeps
// the run going, and unless the run ended the next call comes one period later.
void TRS485biez::Tm1Timer() {
    Tm1_->stop();
    // Covers a timeout that arrives after stop() released readings_.
    if (!readings_) {
        return;
    }
    RunProgress progress(*this, nullptr);
    CurrentReadings::Failure failure;
    ReadingTables::Values values;
    busy_ = true;
    const CurrentReadings::Tick tick = readings_->tick(progress, failure, values);
    busy_ = false;
    switch (tick) {
        case CurrentReadings::Tick::Failed:
            showFailure(this, failure);
            stop();
            return;
        case CurrentReadings::Tick::Stopped:
            stop();
            return;
        case CurrentReadings::Tick::Changed: {
            // The device's captions changed: read them again; a device that says so at every
            // reading is asked again only after a period, and the status says why.
            const bool again = !stopAsked_;
            // stop() clears stopAsked_, so whether STOP was pressed is captured in again before
            // it.
            stop();
            // With kChangesInRow as N, the first N - 1 changes in a row restart at once and the
            // Nth waits period_ seconds. Because restart_ skips the START lambda, the count stays
            // at least N, so each later change also waits until a good reading, START or STOP
            // resets it.
            if (again && ++changesInRow_ >= CurrentReadings::kChangesInRow) {
                status()->setPanelText(1, CurrentReadings::changingStatus(period_));
                status()->setColor(ViewProgress::colorOf(Progress::Tone::Working));
                restart_->start(period_ * 1000);
                Bstop_->setEnabled(true);  // STOP ends the wait
            } else if (again) {
                BstartClick();
            }
            return;
        }
        case CurrentReadings::Tick::Incomplete:
            break;
        case CurrentReadings::Tick::Read:
            // A good reading ends a run of caption changes.
            changesInRow_ = 0;
            LOK_->setText(QString::number(readings_->counter));
            showTick(readings_->tables, values);
            break;
    }
    // A STOP pressed while tick() ran takes effect here, after the tick's result was shown.
    if (stopAsked_) {
        stop();
        return;
    }
    // The period is in seconds; the timer takes milliseconds.
    Tm1_->start(period_ * 1000);
}

// STOP has three cases: it cancels a pending automatic restart, defers to an exchange under way
// while busy_, or otherwise stops at once.
void TRS485biez::BstopClick() {
    if (restart_->isActive()) {
        // Waiting to read the changed captions again: the wait ends here.
        restart_->stop();
        changesInRow_ = 0;
        Bstop_->setEnabled(false);
        status()->setPanelText(1, QString());
        status()->setColor(ViewProgress::colorOf(Progress::Tone::Idle));
        return;
    }
    if (busy_) {
        // The device is being asked: the reading stops when its answer is in.
        stopAsked_ = true;
        requestStop();  // the exchange under way looks at it before its next request
        Bstop_->setEnabled(false);
        return;
    }
    stop();
}

// Returns the controls to idle and ends the run. With readings_ already null, stopped counts as
// true and no message appears.
void TRS485biez::stop() {
    Tm1_->stop();
    endRun();
    visual_->setReading(false);
    Bstart_->setEnabled(true);
    ET_->setEnabled(true);
    Bstop_->setEnabled(false);
    stopAsked_ = false;
    status()->setPanelText(1, QString());
    status()->setColor(ViewProgress::colorOf(Progress::Tone::Idle));
    QString why;
    // readings_->stop reports through why when it cannot finish; the message is shown only after
    // readings_ and link_ are released and the controls re-enabled.
    const bool stopped = !readings_ || readings_->stop(&why);
    readings_.reset();
    link_.reset();
    graph_->unlock();
    if (!stopped) {
        Prompts::instance().message(this, why, QStringLiteral("FILE ERROR !!!"),
                                    Prompts::Icon::Error, Prompts::Ok, Prompts::Ok);
    }
}

}  // namespace k417
