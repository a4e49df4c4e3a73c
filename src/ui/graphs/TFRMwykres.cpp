/*
 * Shows the values of one archive file as a time chart with paging, zoom, a crosshair readout and
 * one row per value beneath it. wczytaj_dane creates two graphs per value (the line at index i and
 * its emergency marks at n + i), reads the file into data_ and applies settings_. feedView then
 * fills the graphs only with what data_.view samples for the visible X range, and it runs again
 * whenever that range or the layout changes. The file stamp taken at the read guards every later
 * read through mayRead, and feeding_ keeps feedView from running again while a read or a feed is
 * under way. Settings changed from the toolbar are written back to the program's ini file by
 * storeKeys when store_ is set.
 */
#include "graphs/TFRMwykres.h"

#include <qcustomplot.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>
#include <limits>

#include "archive/ArchiveFile.h"
#include "archive/FileStamp.h"
#include "archive/HeadingMessages.h"
#include "graphs/ChartTickers.h"
#include "graphs/WindowsColour.h"
#include "shell/Cp1250.h"
#include "shell/Form.h"
#include "shell/IniFile.h"
#include "shell/ProgramFolder.h"
#include "shell/Progress.h"
#include "shell/Prompts.h"

namespace k417 {

TFRMwykres::TFRMwykres(const ArchiveFile& file, QList<KanWyk>& values, const QString& section,
                       const GraphSettings& settings, bool store, QWidget* parent)
    : QWidget(parent),
      file_(file),
      values_(values),
      section_(section),
      settings_(settings),
      store_(store) {
    setObjectName(QStringLiteral("WK"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* top = new QToolBar(this);
    top->setObjectName(QStringLiteral("ToolBar1"));
    // add puts a button made by tool() on the top bar; the wiring further down finds each button
    // again by its object name, so the names given here must match those used with findChild.
    auto add = [&](QToolButton* b) { top->addWidget(b); };
    add(tool(QStringLiteral("TBwkr_caly"), QStringLiteral("All"),
             QStringLiteral("Show all graph")));
    add(tool(QStringLiteral("TBlewo_krok"), QStringLiteral("\u25C0"),
             QStringLiteral("Show graph on left side")));
    add(tool(QStringLiteral("TBprawo_krok"), QStringLiteral("\u25B6"),
             QStringLiteral("Show graph on right side")));
    add(tool(QStringLiteral("WKRpowieksz"), QStringLiteral("+"), QStringLiteral("Zoom in graph")));
    add(tool(QStringLiteral("WKRpomniejsz"), QStringLiteral("\u2212"),
             QStringLiteral("Zoom out graph")));
    top->addSeparator();
    add(tool(QStringLiteral("WKRpunkty"), QStringLiteral("\u2022 \u2022"),
             QStringLiteral("Show data value points"), true));
    add(tool(QStringLiteral("WKRlinia"), QStringLiteral("\u2571"),
             QStringLiteral("Link measurement points - line"), true));
    add(tool(QStringLiteral("WKRschod"), QStringLiteral("\u2510\u2514"),
             QStringLiteral("Link measurement points - stairs"), true));
    add(tool(QStringLiteral("WKRautoY"), QStringLiteral("Y"),
             QStringLiteral("User scale fo Y axis"), true));
    Yinf_ = Form::label(this, QString(), QStringLiteral("Yinf"));
    QFont small = Yinf_->font();
    // Three quarters of the label's font size, because Yinf_ holds the two lines "Ymax=" and
    // "Ymin=" that ustaw_wykres writes.
    small.setPointSizeF(small.pointSizeF() * 0.75);
    Yinf_->setFont(small);
    top->addWidget(Yinf_);
    top->addSeparator();
    add(tool(QStringLiteral("BFirstPage"), QStringLiteral("|\u25C0"), QStringLiteral("First")));
    add(tool(QStringLiteral("ButtonPrevious"), QStringLiteral("\u25C0"),
             QStringLiteral("Previous")));
    LEinfo_ = Form::label(this, QString(), QStringLiteral("LEinfo"), true);
    // Sized for the widest page text expected, so the bar does not change width as the page
    // numbers change.
    LEinfo_->setMinimumWidth(
        LEinfo_->fontMetrics().horizontalAdvance(QStringLiteral("Screen 9999 of 9999")));
    LEinfo_->setAlignment(Qt::AlignCenter);
    top->addWidget(LEinfo_);
    add(tool(QStringLiteral("ButtonNext"), QStringLiteral("\u25B6"), QStringLiteral("Next")));
    add(tool(QStringLiteral("BLastPage"), QStringLiteral("\u25B6|"), QStringLiteral("Last")));
    top->addSeparator();
    CBXskala_proc_ =
        new QCheckBox(QStringLiteral("normalization of the Y-axis chart (0-100%)   "), this);
    CBXskala_proc_->setObjectName(QStringLiteral("CBXskala_proc"));
    top->addWidget(CBXskala_proc_);
    // The gauge of a read of the file's values; the values come from the summary now, and
    // the gauge stays out of sight.
    auto* gauge = new QProgressBar(this);
    gauge->setObjectName(QStringLiteral("CG1"));
    gauge->setMaximumWidth(160);
    gauge->setVisible(false);
    top->addWidget(gauge);
    layout->addWidget(top);
    // readSeries shows this warning only when data_ reports records out of order and the read
    // succeeded.
    Lorder_ = Form::warning(this, outOfOrderText(), QStringLiteral("Lorder"));
    Lorder_->hide();
    layout->addWidget(Lorder_);

    auto* middle = new QHBoxLayout;
    middle->setSpacing(0);
    auto* left = new QToolBar(this);
    left->setObjectName(QStringLiteral("ToolBar2"));
    left->setOrientation(Qt::Vertical);
    left->addWidget(tool(QStringLiteral("TBgora_krok"), QStringLiteral("\u25B2"),
                         QStringLiteral("Show graph on top side")));
    left->addWidget(tool(QStringLiteral("TBdol_krok"), QStringLiteral("\u25BC"),
                         QStringLiteral("Show graph on bottom side")));
    // Scroll buttons by a screen or to the end exist but are not offered.
    for (const char* name : {"TBlewo_koniec", "TBlewo_ekran", "TBprawo_ekran", "TBprawo_koniec",
                             "TBgora_koniec", "TBgora_ekran", "TBdol_ekran", "TBdol_koniec"}) {
        // These buttons are created only so they exist under their names; they are hidden and
        // placed in no layout.
        tool(QLatin1String(name), QString(), QString())->setVisible(false);
    }
    middle->addWidget(left);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    WKR_ = new QCustomPlot(splitter);
    WKR_->setObjectName(QStringLiteral("WKR"));
    WKR_->setBackground(Qt::white);
    WKR_->legend->setVisible(false);
    // X coordinates are seconds since the epoch, as showCursor reads them in UTC.
    WKR_->xAxis->setTicker(QSharedPointer<QCPAxisTicker>(new ChartTickers::Record));
    WKR_->yAxis->setTicker(QSharedPointer<QCPAxisTicker>(new ChartTickers::Plain));
    // The filter sees wheel and leave events on the chart before QCustomPlot handles them.
    WKR_->installEventFilter(this);
    WKR_->axisRect()->setMargins(QMargins(1, 0, 1, 0));
    WKR_->axisRect()->setAutoMargins(QCP::msLeft | QCP::msBottom | QCP::msTop);
    // Row 0 of the plot layout is inserted for the title element, which pushes the axis rect down;
    // wczytaj_dane and ustaw_wykres find the title again as element(0, 0).
    WKR_->plotLayout()->insertRow(0);
    auto* title = new QCPTextElement(WKR_, QString(), QFont(QStringLiteral("DejaVu Sans"), 8));
    title->setObjectName(QStringLiteral("title"));
    WKR_->plotLayout()->addElement(0, 0, title);
    // In srmCustom mode a drag draws a rectangle and emits accepted, and QCustomPlot does not zoom
    // by itself; the handler below chooses between zoom and undo.
    WKR_->setSelectionRectMode(QCP::srmCustom);
    WKR_->setContextMenuPolicy(Qt::CustomContextMenu);
    WKR_->setFocusPolicy(Qt::StrongFocus);
    // The crosshair follows the mouse on a layer of its own, so moving it redraws no data.
    WKR_->addLayer(QStringLiteral("cross"), WKR_->layer(QStringLiteral("main")),
                   QCustomPlot::limAbove);
    // A buffered layer has its own buffer, so layer("cross")->replot() in showCursor and
    // clearReadout redraws the crosshair alone.
    WKR_->layer(QStringLiteral("cross"))->setMode(QCPLayer::lmBuffered);
    crosshair_ = new QCPItemStraightLine(WKR_);
    crosshair_->setLayer(QStringLiteral("cross"));
    crosshair_->setPen(QPen(QColor(90, 90, 90), 0, Qt::DashLine));
    crosshair_->setSelectable(false);
    crosshair_->setVisible(false);
    splitter->addWidget(WKR_);

    auto* lower = new QWidget(splitter);
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    auto* readout = new QToolBar(lower);
    readout->setObjectName(QStringLiteral("ToolBar3"));
    readout->addWidget(Form::label(lower, QStringLiteral("Cursor coordinates Y=")));
    EY_ = Form::field(lower, QStringLiteral("EY"));
    EY_->setMaximumWidth(110);
    readout->addWidget(EY_);
    readout->addWidget(Form::label(lower, QStringLiteral("  X=")));
    EX_ = Form::field(lower, QStringLiteral("EX"));
    EX_->setMaximumWidth(160);
    readout->addWidget(EX_);
    lowerLayout->addWidget(readout);
    auto* scroll = new QScrollArea(lower);
    scroll->setObjectName(QStringLiteral("OPISY"));
    scroll->setWidgetResizable(true);
    scroll->setMinimumHeight(80);
    rowsScroll_ = scroll;
    OPISY_ = new QWidget(scroll);
    rows_ = new QVBoxLayout(OPISY_);
    rows_->setContentsMargins(2, 2, 2, 2);
    rows_->setSpacing(0);
    rows_->addStretch(1);
    scroll->setWidget(OPISY_);
    lowerLayout->addWidget(scroll);
    splitter->addWidget(lower);
    splitter->setStretchFactor(0, 1);
    middle->addWidget(splitter, 1);
    layout->addLayout(middle, 1);

    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("PMustawieniawykres"));
    QAction* lines = menu->addAction(QStringLiteral("Show / Hide values..."));
    lines->setObjectName(QStringLiteral("USTlinie"));
    QAction* settingsItem = menu->addAction(QStringLiteral("Graph settings..."));
    settingsItem->setObjectName(QStringLiteral("USTwykres"));
    // showHideValues and graphSettings are callbacks that the owner may set; when one is unset,
    // its menu item does nothing.
    connect(lines, &QAction::triggered, this, [this] {
        if (showHideValues) {
            showHideValues();
        }
    });
    connect(settingsItem, &QAction::triggered, this, [this] {
        if (graphSettings) {
            graphSettings();
        }
    });
    connect(WKR_, &QWidget::customContextMenuRequested, this,
            [menu, this](const QPoint& p) { menu->popup(WKR_->mapToGlobal(p)); });
    // pressAt_ keeps where the drag started, so the accepted handler can tell which way the drag
    // went.
    connect(WKR_, &QCustomPlot::mousePress, this, [this](QMouseEvent* e) { pressAt_ = e->pos(); });
    connect(WKR_->selectionRect(), &QCPSelectionRect::accepted, this,
            [this](const QRect& r, QMouseEvent* e) {
                // Dragged up and to the left: undo; otherwise zoom to the rectangle.
                if (e->pos().x() < pressAt_.x() && e->pos().y() < pressAt_.y()) {
                    undoZoom();  // back to the view before the zoom, not to the screen's start
                    WKR_->replot();
                    return;
                }
                // Pixel Y grows downward, so the rectangle's bottom gives the lower value; zoomTo
                // orders both pairs in any case.
                zoomTo(WKR_->xAxis->pixelToCoord(r.left()), WKR_->xAxis->pixelToCoord(r.right()),
                       WKR_->yAxis->pixelToCoord(r.bottom()), WKR_->yAxis->pixelToCoord(r.top()));
            });
    connect(WKR_, &QCustomPlot::mouseMove, this, [this](QMouseEvent* e) { showCursor(e->pos()); });
    // After a layout the axis rect may have a new width, which changes the Fed key's column count,
    // so the graphs are fed again.
    connect(WKR_, &QCustomPlot::afterLayout, this, [this] { feedView(); });
    connect(CBXskala_proc_, &QCheckBox::clicked, this, &TFRMwykres::przelicz_procent);
    // Every X range change, whether from a zoom, a step, a page or an undo, refills the graphs for
    // the new range and checks again whether markers fit.
    connect(WKR_->xAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), this, [this] {
        feedView();
        updateMarkers();
    });

    auto clicked = [this](const char* name, auto handler) {
        connect(findChild<QToolButton*>(QLatin1String(name)), &QToolButton::clicked, this, handler);
    };
    clicked("TBwkr_caly", [this] { TBwkr_calyClick(); });
    for (const char* name : {"TBlewo_krok", "TBprawo_krok", "TBgora_krok", "TBdol_krok"}) {
        // Each step button passes its own name, and przesun_wykres reads the direction from it.
        clicked(name, [this, name] { przesun_wykres(QLatin1String(name)); });
    }
    // 115 narrows each axis by 15% at both ends and 85 widens it by the same amount; see
    // percentZoom.
    clicked("WKRpowieksz", [this] { percentZoom(115); });
    clicked("WKRpomniejsz", [this] { percentZoom(85); });
    clicked("WKRpunkty", [this] { WKRpunktyClick(); });
    clicked("WKRlinia", [this] {
        // Line and stairs exclude each other, so the other button is released before WKRliniaClick
        // reads both.
        findChild<QToolButton*>(QStringLiteral("WKRschod"))->setChecked(false);
        WKRliniaClick();
    });
    clicked("WKRschod", [this] {
        findChild<QToolButton*>(QStringLiteral("WKRlinia"))->setChecked(false);
        WKRliniaClick();
    });
    clicked("WKRautoY", [this] { WKRautoYClick(); });
    clicked("BFirstPage", [this] { BFirstPageClick(); });
    clicked("ButtonPrevious", [this] { ButtonPreviousClick(); });
    clicked("ButtonNext", [this] { ButtonNextClick(); });
    clicked("BLastPage", [this] { BLastPageClick(); });
    // A button with the focus would take the arrows to move the focus: the graph's keys act
    // wherever the focus is in the window.
    for (QAbstractButton* b : findChildren<QAbstractButton*>()) {
        b->installEventFilter(this);
    }
    // The rows are built before any graph exists, so here applyValueSettings only paints the rows;
    // wczytaj_dane applies the graph parts later.
    buildRows();
}

QToolButton* TFRMwykres::tool(const QString& name, const QString& text, const QString& hint,
                              bool checkable) {
    // Each button is a child of this widget and is found later by object name; the checkable ones
    // hold the line, marker and user-scale states that the click handlers read back.
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    b->setCheckable(checkable);
    b->setMinimumWidth(28);
    return b;
}

void TFRMwykres::buildRows() {
    // Row i, its readout readouts_[i] and graph i all belong to values_[i]; applyValueSettings
    // finds the rows again by the names kop<i> and Lon<i>.
    for (int i = 0; i < values_.size(); ++i) {
        auto* row = new QWidget(OPISY_);
        row->setObjectName(QStringLiteral("kop%1").arg(i));
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(5, 0, 0, 0);
        QLabel* on = Form::label(row, QString(), QStringLiteral("Lon%1").arg(i), true);
        on->setFixedWidth(57);
        QLabel* box = Form::label(row, QString(), QStringLiteral("KANkolor"));
        box->setFixedSize(50, 9);
        box->setAutoFillBackground(true);
        QLabel* caption = Form::label(row, values_[i].opis, QStringLiteral("KANopis"));
        QLabel* value = Form::label(row, QString(), QStringLiteral("KANwartosc"));
        value->setTextFormat(Qt::PlainText);
        h->addWidget(on);
        h->addWidget(box);
        h->addSpacing(5);
        h->addWidget(caption);
        h->addSpacing(12);
        h->addWidget(value, 1);
        readouts_ << value;
        // Inserted before the stretch that the constructor adds last, so the rows stay packed at
        // the top.
        rows_->insertWidget(rows_->count() - 1, row);
    }
    fitRows();
    applyValueSettings();
}

// The rows' box is as high as its rows, up to twelve of them; more scroll. The splitter
// above can still give it more or less.
void TFRMwykres::fitRows() {
    // Captions as wide as the widest, so the readouts after them form a column.
    int widest = 0;
    const QList<QLabel*> captions = OPISY_->findChildren<QLabel*>(QStringLiteral("KANopis"));
    for (QLabel* caption : captions) {
        widest = qMax(widest, caption->sizeHint().width());
    }
    for (QLabel* caption : captions) {
        caption->setMinimumWidth(widest);
    }
    // Each row is measured by its size hint, and the trailing stretch is never counted because no
    // more than values_.size() items are taken. With 30 values only the first 12 rows set the
    // height; with none, the 80 px floor holds.
    const int shown = qMin(int(values_.size()), 12);
    int height = rows_->contentsMargins().top() + rows_->contentsMargins().bottom();
    for (int i = 0; i < shown; ++i) {
        height += rows_->itemAt(i)->sizeHint().height();
    }
    rowsScroll_->setMinimumHeight(qMax(80, height + 2 * rowsScroll_->frameWidth()));
}

void TFRMwykres::applyValueSettings() {
    for (int i = 0; i < values_.size(); ++i) {
        // Rows are looked up by the names buildRows gave them, so a row is expected for every
        // value.
        auto* row = OPISY_->findChild<QWidget*>(QStringLiteral("kop%1").arg(i));
        auto* on = row->findChild<QLabel*>(QStringLiteral("Lon%1").arg(i));
        on->setText(values_[i].onoff ? QStringLiteral("shown") : QStringLiteral("hidden"));
        QPalette p = on->palette();
        p.setColor(QPalette::WindowText, values_[i].onoff ? Qt::blue : Qt::red);
        on->setPalette(p);
        auto* box = row->findChild<QLabel*>(QStringLiteral("KANkolor"));
        QPalette bp = box->palette();
        bp.setColor(QPalette::Window, WindowsColour::toColor(values_[i].kolor));
        box->setPalette(bp);
        // Before wczytaj_dane adds graphs, this block and the next are skipped; afterwards graph i
        // is the value's line and graph values_.size() + i holds its emergency marks.
        if (i < WKR_->graphCount()) {
            QCPGraph* g = WKR_->graph(i);
            QPen pen = g->pen();
            pen.setColor(WindowsColour::toColor(values_[i].kolor));
            g->setPen(pen);
            g->setVisible(values_[i].onoff);
        }
        const int marks = int(values_.size()) + i;
        if (marks < WKR_->graphCount()) {
            QCPGraph* g = WKR_->graph(marks);
            const QColor colour = WindowsColour::toColor(values_[i].kolor);
            g->setPen(QPen(colour, 1.5));
            // A white-filled 9 px triangle in the value's colour sets emergency values apart from
            // the disc markers of measured points.
            g->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssTriangle, colour, Qt::white, 9));
            g->setVisible(values_[i].onoff);
        }
    }
    // Colours and visibility only: the zoom, the screen and the user scale stay as they are.
    updateMarkers();
    WKR_->replot();
}

void TFRMwykres::readSeries(Progress& progress) {
    // A file cut short or unreadable under the graph is said, not drawn as if it ended there.
    readStamp_ = FileStamp::of(file_.path);  // taken first: a change during the read shows
    // Dropping fed_ and the cached full series makes the next feedView and series() read afresh
    // from the data opened below.
    changeSaid_ = false;
    fed_.reset();
    allPoints_.clear();
    allPointsPercent_.reset();
    // While the file is read (on several cores) the window breathes: a chart laid out
    // meanwhile must not read the summary being written.
    feeding_ = true;
    // While feeding_ is set, any event handled during the open that reaches feedView returns at
    // once.
    readFailed_ = !data_.open(file_, values_, progress);
    feeding_ = false;
    // After a failed read the out-of-order warning is hidden, since only the error message
    // applies.
    Lorder_->setVisible(data_.outOfOrder() && !readFailed_);
    if (readFailed_ && Prompts::isInstalled()) {
        Prompts::instance().message(
            this, HeadingMessages::message(file_.kind(), 1) + QStringLiteral("\n") + file_.name,
            HeadingMessages::caption(file_.kind()), Prompts::Icon::Error, Prompts::Ok, Prompts::Ok);
    }
}

// Once changeSaid_ is set, every later read is refused with no new check or message. Otherwise a
// matching stamp allows the read, and a mismatch goes to fileUnchanged, which reports it.
bool TFRMwykres::mayRead() {
    // What is read comes from the file the graph was drawn from, or not at all; a change is
    // said once.
    if (changeSaid_) {
        return false;
    }
    return readStamp_.matches(file_.path) || fileUnchanged();
}

bool TFRMwykres::fileUnchanged() {
    if (readStamp_.matches(file_.path)) {
        return true;
    }
    // Setting changeSaid_ makes mayRead refuse all further reads; the message is shown only when a
    // prompt service is installed.
    changeSaid_ = true;
    if (Prompts::isInstalled()) {
        Prompts::instance().message(this, changedText(file_.name),
                                    HeadingMessages::caption(file_.kind()), Prompts::Icon::Error,
                                    Prompts::Ok, Prompts::Ok);
    }
    return false;
}

void TFRMwykres::wczytaj_dane(Progress& progress) {
    // The graphs are rebuilt on every load, n line graphs first and then n emergency graphs, so
    // the emergency graph of value i is at n + i.
    WKR_->clearGraphs();
    for (int i = 0; i < values_.size(); ++i) {
        QCPGraph* g = WKR_->addGraph();
        g->setName(QStringLiteral("SR%1").arg(i));
        g->setAdaptiveSampling(true);
        g->setAntialiasedScatters(false);
    }
    // After the values' lines, each value's emergency values ("83a5") with a mark of their own,
    // so a reader tells them from measured ones.
    for (int i = 0; i < values_.size(); ++i) {
        QCPGraph* g = WKR_->addGraph();
        g->setName(QStringLiteral("SRa%1").arg(i));
        g->setLineStyle(QCPGraph::lsNone);
    }
    // Read after the graphs exist, so the settings applied below reach them.
    readSeries(progress);
    title_ = QStringList{
        QStringLiteral("Device identification: ") + Cp1250::decode(file_.identificationText()),
        QStringLiteral("Control of data encryption: ") +
            (file_.encryptionChecked
                 ? QStringLiteral(
                       "number of correct records = %1     number of invalid records = %2")
                       .arg(file_.correctCount)
                       .arg(file_.invalidCount)
                 : QStringLiteral("NOT EXECUTED")),
        QStringLiteral("Control of archive continuity: ") +
            (file_.continuityChecked
                 ? QStringLiteral("number of discontinuity periods in archive= %1")
                       .arg(file_.gapCount)
                 : QStringLiteral("NOT EXECUTED"))};
    // The title element sits at row 0, column 0, where the constructor put it.
    if (auto* t = qobject_cast<QCPTextElement*>(WKR_->plotLayout()->element(0, 0))) {
        t->setText(title_.join(QLatin1Char('\n')));
    }
    // Colours and visibility come first; ustaw_wykres then feeds, styles and pages the chart.
    applyValueSettings();
    ustaw_wykres();
}

const QVector<GraphSeries>& TFRMwykres::series() const {
    // Read once for each way of showing them: a caller may hold on to what it got.
    const bool percent = CBXskala_proc_->isChecked();
    // allPointsPercent_ records the mode the cache was built for; readSeries resets it, so the
    // first call after a read always rebuilds.
    if (allPointsPercent_ && *allPointsPercent_ == percent) {
        return allPoints_;
    }
    allPointsPercent_ = percent;
    // A failed read leaves an empty list rather than part of the series.
    if (!data_.all(allPoints_)) {
        allPoints_.clear();
    }
    if (percent) {
        for (GraphSeries& s : allPoints_) {
            GraphData::toPercent(s.y);
        }
    }
    return allPoints_;
}

void TFRMwykres::feedView(bool force) {
    // feeding_ stops re-entry while a read or another feed is under way; without a successful
    // read, or with no values, there is nothing to sample.
    if (feeding_ || readFailed_ || data_.valueCount() == 0) {
        return;
    }
    // The Fed key below holds everything the sampled data depends on: the X range, the plot width
    // in pixels, the percent mode and the line-break setting. With an 800 px plot, data_.view is
    // asked for 800 columns.
    const QCPRange range = WKR_->xAxis->range();
    // A column a pixel, on the pixels' edges: the picture of every point. A chart laid out
    // at another size (a print, a picture) is fed again before it is drawn.
    const Fed want{range.lower, range.upper, qMax(1, WKR_->axisRect()->width()),
                   CBXskala_proc_->isChecked(), settings_.LNprzerwy};
    if (!force && fed_ && *fed_ == want) {
        return;
    }
    // A changed file is never sampled, so the graphs keep the last view that was fed.
    if (!mayRead()) {
        return;
    }
    QVector<GraphSeries> view;
    if (!data_.view(want.from, want.to, want.columns, view)) {
        return;
    }
    feeding_ = true;
    // fed_ is updated only after data_.view succeeded, so a failed sample is tried again on the
    // next call.
    fed_ = want;
    const int n = int(values_.size());
    for (int i = 0; i < view.size() && i < n && i < WKR_->graphCount(); ++i) {
        GraphSeries& s = view[i];
        double lowest = 0;
        double highest = 0;
        // Percent uses the value's span over the whole file, not over the view, so a value is
        // scaled the same way on every screen.
        if (want.percent && data_.valueSpan(i, lowest, highest)) {
            for (double& y : s.y) {
                y = GraphData::percentOf(y, lowest, highest);
            }
        }
        QVector<double> keys;
        QVector<double> marks;
        QVector<double> emergencyX;
        QVector<double> emergencyY;
        // Breaks are inserted only when the LNprzerwy setting asks for them and the series has at
        // least one flagged point; otherwise the sampled arrays are used as they are.
        const bool breaks =
            want.breaks && std::any_of(s.flags.begin(), s.flags.end(), [](quint8 f) {
                return (f & GraphSeries::BreakBefore) != 0;
            });
        for (int k = 0; k < s.x.size(); ++k) {
            const quint8 f = s.flags.value(k);
            // Example: x = 10, 20, 40 with a break flagged at 40 gives keys 10, 20, 30, 40 and
            // values y0, y1, NaN, y2, and QCustomPlot leaves a gap at the NaN.
            if (breaks && (f & GraphSeries::BreakBefore) && k > 0) {
                // A point with no value between the two: the line stops there.
                keys.append((s.x[k - 1] + s.x[k]) / 2);
                marks.append(std::numeric_limits<double>::quiet_NaN());
            }
            if (breaks) {
                keys.append(s.x[k]);
                marks.append(s.y[k]);
            }
            if (f & GraphSeries::Emergency) {
                emergencyX.append(s.x[k]);
                emergencyY.append(s.y[k]);
            }
        }
        // The last argument says the keys are already sorted, which the inserted midpoints keep
        // true. For the smoothing below, 800 columns means up to 1600 points are antialiased and
        // more are drawn without it.
        WKR_->graph(i)->setData(breaks ? keys : s.x, breaks ? marks : s.y, true);
        // Smoothing a band of strokes a pixel apart shows nothing and doubles the drawing.
        WKR_->graph(i)->setAntialiased(s.x.size() <= 2 * want.columns);
        // The emergency points of value i go to graph n + i, with no line, so they show only as
        // triangles.
        if (n + i < WKR_->graphCount()) {
            WKR_->graph(n + i)->setData(emergencyX, emergencyY, true);
        }
    }
    feeding_ = false;
}

void TFRMwykres::ustaw_wykres() {
    const GraphSettings& s = settings_;
    feedView();
    auto* line = findChild<QToolButton*>(QStringLiteral("WKRlinia"));
    auto* stairs = findChild<QToolButton*>(QStringLiteral("WKRschod"));
    // Only the styles "line" and "stairs" press a button, and only when LNonoff is set.
    line->setChecked(s.LNonoff && s.LNstyl == QLatin1String("line"));
    stairs->setChecked(s.LNonoff && s.LNstyl == QLatin1String("stairs"));
    // As the line buttons' click action does: an unknown style leaves both up, and the
    // settings then say so ("LNonoff" false, "LNstyl" "line").
    settings_.LNonoff = line->isChecked() || stairs->isChecked();
    settings_.LNstyl = stairs->isChecked() ? QStringLiteral("stairs") : QStringLiteral("line");
    {
        // Drawn once, by the page change at the end: each drawing of a year takes its time.
        const QScopedValueRollback<bool> hold(holdReplot_, true);
        // applyLine and applyMarkers see holdReplot_ set and skip their replots; the rollback
        // clears it when the block ends.
        applyLine();
        findChild<QToolButton*>(QStringLiteral("WKRpunkty"))->setChecked(s.PKonoff);
        applyMarkers();
    }
    // Writes back the line and marker keys as corrected above, so the ini file agrees with the
    // buttons.
    storeKeys({QStringLiteral("LNonoff"), QStringLiteral("LNstyl"), QStringLiteral("PKonoff")});
    WKR_->setBackground(WindowsColour::toColor(s.TLOkolor));
    const QColor other = WindowsColour::toColor(s.OTHkolor);
    for (QCPAxis* axis : {WKR_->xAxis, WKR_->yAxis}) {
        axis->setTickLabelColor(other);
        // The axis lines are hidden, while ticks, sub-ticks, tick labels, the dotted grid and the
        // title take the OTHkolor colour.
        axis->setBasePen(Qt::NoPen);
        axis->setTickPen(QPen(other));
        axis->setSubTickPen(QPen(other));
        axis->grid()->setPen(QPen(other, 0, Qt::DotLine));
    }
    if (auto* t = qobject_cast<QCPTextElement*>(WKR_->plotLayout()->element(0, 0))) {
        t->setTextColor(other);
    }
    findChild<QToolButton*>(QStringLiteral("WKRautoY"))->setChecked(s.SkalaY);
    Yinf_->setText(QStringLiteral("Ymax=") + ChartTickers::commaNumber(s.SkalaYmax, 'f', 2) +
                   QStringLiteral("\nYmin=") + ChartTickers::commaNumber(s.SkalaYmin, 'f', 2));
    Yinf_->setEnabled(s.SkalaY);
    // With Ekrany off, pointsPerScreen_ is 0, which applyPageRange treats as no paging, so the
    // whole span of the shown values makes one view.
    pointsPerScreen_ = s.Ekrany ? s.PKTekran : 0;
    WKRPageChange();
}

// Hands only the named keys to settings_.write for section_; with store_ false, changes stay in
// this window and nothing is written.
void TFRMwykres::storeKeys(const QStringList& keys) {
    if (!store_) {
        return;
    }
    IniFile ini(ProgramFolder::configFile());
    settings_.write(ini, section_, keys);
    QString why;
    if (!ini.save(&why)) {
        Prompts::instance().writeFailed(this, ini.path(), why, QStringLiteral("FILE ERROR !!!"));
    }
}

void TFRMwykres::WKRliniaClick() {
    const bool line = findChild<QToolButton*>(QStringLiteral("WKRlinia"))->isChecked();
    const bool stairs = findChild<QToolButton*>(QStringLiteral("WKRschod"))->isChecked();
    settings_.LNonoff = line || stairs;
    settings_.LNstyl = stairs ? QStringLiteral("stairs") : QStringLiteral("line");
    storeKeys({QStringLiteral("LNonoff"), QStringLiteral("LNstyl")});
    applyLine();
}

void TFRMwykres::applyLine() {
    const bool line = findChild<QToolButton*>(QStringLiteral("WKRlinia"))->isChecked();
    const bool stairs = findChild<QToolButton*>(QStringLiteral("WKRschod"))->isChecked();
    // Only the value graphs (indices below values_.size()) get a line style; the emergency graphs
    // keep lsNone.
    for (int i = 0; i < WKR_->graphCount() && i < values_.size(); ++i) {
        QCPGraph* g = WKR_->graph(i);
        // lsStepLeft holds each point's value until the next point, which draws the stairs.
        g->setLineStyle(!line && !stairs ? QCPGraph::lsNone
                        : stairs         ? QCPGraph::lsStepLeft
                                         : QCPGraph::lsLine);
        QPen pen = g->pen();
        pen.setWidth(settings_.LNgrub);
        g->setPen(pen);
    }
    if (!holdReplot_) {
        WKR_->replot();
    }
}

void TFRMwykres::WKRpunktyClick() {
    settings_.PKonoff = findChild<QToolButton*>(QStringLiteral("WKRpunkty"))->isChecked();
    storeKeys({QStringLiteral("PKonoff")});
    applyMarkers();
}

void TFRMwykres::applyMarkers() {
    // Discs are drawn at twice PKgrub, so PKgrub 3 gives 6 px markers.
    markerSize_ = settings_.PKgrub;
    updateMarkers();
    if (!holdReplot_) {
        WKR_->replot();
    }
}

// Markers are drawn unless a range holds far more points than the plot has pixels (the whole
// of a year, say): there they would only paint the line over and slow every redraw by seconds.
void TFRMwykres::updateMarkers() {
    const bool on = findChild<QToolButton*>(QStringLiteral("WKRpunkty"))->isChecked();
    const QCPRange range = WKR_->xAxis->range();
    // A plot 1200 px wide allows 10000 points per value; the limit grows only beyond 2500 px, e.g.
    // 3000 px allows 12000.
    const int room = qMax(10000, 4 * WKR_->axisRect()->width());
    bool crowded = false;
    // The counts cover every record in the range, not the sampled points the graphs hold, so a
    // value is judged by its real density.
    const std::vector<qint64> inView = data_.pointsIn(range.lower, range.upper);
    for (int i = 0; i < WKR_->graphCount() && i < int(inView.size()); ++i) {
        QCPGraph* g = WKR_->graph(i);
        const bool fits = inView[size_t(i)] <= room;
        g->setScatterStyle(on && fits ? QCPScatterStyle(QCPScatterStyle::ssDisc, g->pen().color(),
                                                        g->pen().color(), 2 * markerSize_)
                                      : QCPScatterStyle(QCPScatterStyle::ssNone));
        // Only a visible value that asked for markers and lost them marks the button.
        crowded = crowded || (on && g->visible() && !fits);
    }
    // Said where the button is: points left out are no fault of the file.
    auto* points = findChild<QToolButton*>(QStringLiteral("WKRpunkty"));
    points->setToolTip(crowded ? pointsHiddenText(room) : QStringLiteral("Show data value points"));
    points->setText(crowded ? QStringLiteral("\u2022 \u2022 !") : QStringLiteral("\u2022 \u2022"));
}

QString TFRMwykres::pointsHiddenText(int room) {
    return QStringLiteral(
               "Show data value points - not drawn now: more than %1 points in view; "
               "zoom in to see them")
        .arg(room);
}

void TFRMwykres::WKRautoYClick() {
    settings_.SkalaY = findChild<QToolButton*>(QStringLiteral("WKRautoY"))->isChecked();
    storeKeys({QStringLiteral("SkalaY")});
    applyUserScale();
}

void TFRMwykres::applyUserScale() {
    const bool on = findChild<QToolButton*>(QStringLiteral("WKRautoY"))->isChecked();
    Yinf_->setEnabled(on);
    // autoY_ is the reverse of the user scale: with the button up, the Y axis follows the data.
    autoY_ = !on;
    if (on) {
        WKR_->yAxis->setRange(settings_.SkalaYmin, settings_.SkalaYmax);
    } else {
        autoScaleY();
    }
    if (!holdReplot_) {
        WKR_->replot();
    }
}

void TFRMwykres::autoScaleY() {
    bool found = false;
    QCPRange range;
    const QCPRange keys = WKR_->xAxis->range();
    // All visible graphs are scanned, emergency ones included, over the current X range; hidden
    // values do not stretch the scale.
    for (int i = 0; i < WKR_->graphCount(); ++i) {
        if (!WKR_->graph(i)->visible()) {
            continue;
        }
        bool ok = false;
        const QCPRange r = WKR_->graph(i)->getValueRange(ok, QCP::sdBoth, keys);
        if (ok) {
            range = found ? QCPRange(qMin(range.lower, r.lower), qMax(range.upper, r.upper)) : r;
            found = true;
        }
    }
    if (found) {
        // Example: values from 10 to 60 get a pad of 1, giving 9 to 61; a flat value at 5 gets 4
        // to 6. With no visible data the Y range stays as it is.
        const double pad = range.size() == 0 ? 1.0 : range.size() * 0.02;
        WKR_->yAxis->setRange(range.lower - pad, range.upper + pad);
    }
}

void TFRMwykres::TBwkr_calyClick() {
    // With paging, the whole of the current screen.
    applyPageRange();
    // With the button released, WKRautoYClick then writes SkalaY as false and scales Y again.
    autoY_ = true;
    autoScaleY();
    findChild<QToolButton*>(QStringLiteral("WKRautoY"))->setChecked(false);
    WKRautoYClick();
}

// Returns the index of the first shown value that has any point, or -1 if there is none; that
// value's records set the times of each page.
int TFRMwykres::firstActive() const {
    for (int i = 0; i < data_.valueCount(); ++i) {
        if (values_.value(i).onoff && data_.points(i) > 0) {
            return i;
        }
    }
    return -1;
}

int TFRMwykres::screenCount() const {
    QList<int> counts;
    for (int i = 0; i < data_.valueCount(); ++i) {
        if (values_.value(i).onoff) {
            // Point counts above the int range are clamped, so GraphData::screens receives ints.
            counts << int(qMin<qint64>(data_.points(i), std::numeric_limits<int>::max()));
        }
    }
    return GraphData::screens(pointsPerScreen_, counts);
}

void TFRMwykres::setPage(int page) {
    // Clamped to the current number of screens, so a stale page number cannot go past the last
    // screen.
    page_ = qBound(1, page, screenCount());
    WKRPageChange();
}

void TFRMwykres::applyPageRange() {
    const int first = firstActive();
    double from = 0;
    double to = 0;
    // Point times are read only while the file is unchanged; a refused read makes screenRange
    // fail, and the axis is then rescaled to the data the graphs hold.
    const auto timeOf = [&](qint64 k, double& x) {
        return mayRead() && data_.pointTime(first, k, x);
    };
    bool whole = false;
    // Without paging, the view is the union of the time spans of the shown values; with paging,
    // the first active value's records bound the screen.
    if (first >= 0 && pointsPerScreen_ <= 0) {
        // No paging: from the first to the last point of the values shown.
        for (int i = 0; i < data_.valueCount(); ++i) {
            double a = 0;
            double b = 0;
            if (values_.value(i).onoff && data_.timeSpan(i, a, b)) {
                from = whole ? qMin(from, a) : a;
                to = whole ? qMax(to, b) : b;
                whole = true;
            }
        }
    }
    if (whole || (first >= 0 && GraphData::screenRange(pointsPerScreen_, page_, data_.points(first),
                                                       timeOf, from, to))) {
        // Some room at each end (6 px of 1000), so the first and last points are whole.
        const double span = to == from ? 1.0 : to - from;
        // Example: a span from 0 to 1000 seconds gets a pad of 6, so the axis shows -6 to 1006; a
        // single point (to == from) gets a span of 1.
        const double pad = span * 0.006;
        WKR_->xAxis->setRange(from - pad, from + span + pad);
    } else {
        // The fallback when no shown value has points or no screen range could be read.
        WKR_->xAxis->rescale(true);
    }
    feedView();
    // Without any point the axis has no dates to show (it would label 1970).
    WKR_->xAxis->setTickLabels(first >= 0);
}

void TFRMwykres::WKRPageChange() {
    // The screen count changes with which values are shown, so the page is clamped again here.
    page_ = qBound(1, page_, screenCount());
    {
        const QScopedValueRollback<bool> hold(holdReplot_, true);  // drawn once, below
        // Undo comes first, so a stored pre-zoom view cannot override the page range set below.
        undoZoom();
    }
    applyPageRange();
    if (autoY_) {
        autoScaleY();
    }
    // Paging buttons are enabled only where a page exists in their direction; a single screen
    // disables all four.
    const int screens = screenCount();
    LEinfo_->setText(QStringLiteral("Screen %1 of %2").arg(page_).arg(screens));
    findChild<QToolButton*>(QStringLiteral("ButtonPrevious"))->setEnabled(page_ > 1);
    findChild<QToolButton*>(QStringLiteral("BFirstPage"))->setEnabled(page_ > 1);
    findChild<QToolButton*>(QStringLiteral("ButtonNext"))->setEnabled(page_ < screens);
    findChild<QToolButton*>(QStringLiteral("BLastPage"))->setEnabled(page_ < screens);
    WKR_->replot();
}

void TFRMwykres::zoomTo(double x1, double x2, double y1, double y2) {
    if (!zoomed_) {
        // Only the first zoom since the last undo stores the ranges, so one undo leaves a whole
        // chain of zooms at once.
        beforeZoom_ = Ranges{WKR_->xAxis->range().lower, WKR_->xAxis->range().upper,
                             WKR_->yAxis->range().lower, WKR_->yAxis->range().upper};
    }
    zoomed_ = true;
    // Coordinates are ordered here, so callers may pass the ends in either order.
    WKR_->xAxis->setRange(qMin(x1, x2), qMax(x1, x2));
    WKR_->yAxis->setRange(qMin(y1, y2), qMax(y1, y2));
    afterZoom();
    WKR_->replot();
}

void TFRMwykres::percentZoom(double percent) {
    const QCPRange x = WKR_->xAxis->range();
    const QCPRange y = WKR_->yAxis->range();
    // Example: 115 on an X range of 0 to 100 gives dx = 15, so 15 to 85; 85 gives dx = -15, so -15
    // to 115. Y changes in the same way.
    const double dx = x.size() * (percent - 100) * 0.01;
    const double dy = y.size() * (percent - 100) * 0.01;
    zoomTo(x.lower + dx, x.upper - dx, y.lower + dy, y.upper - dy);
}

// After a zoom the user scale is released without writing the settings.
void TFRMwykres::afterZoom() {
    findChild<QToolButton*>(QStringLiteral("WKRautoY"))->setChecked(false);
    Yinf_->setEnabled(false);
    autoY_ = false;
}

// Restores the ranges before the first zoom since the last undo; the user scale is released
// and written off, and the Y axis scales automatically again.
void TFRMwykres::undoZoom() {
    if (zoomed_ && beforeZoom_) {
        WKR_->xAxis->setRange(beforeZoom_->x1, beforeZoom_->x2);
        WKR_->yAxis->setRange(beforeZoom_->y1, beforeZoom_->y2);
    }
    zoomed_ = false;
    beforeZoom_.reset();
    findChild<QToolButton*>(QStringLiteral("WKRautoY"))->setChecked(false);
    WKRautoYClick();
}

// Tells whether any visible value has data past the edge of the current range in the step's
// direction, so stepping stops where the data ends.
bool TFRMwykres::dataBeyond(bool horizontal, bool upwards) const {
    const QCPAxis* axis = horizontal ? WKR_->xAxis : WKR_->yAxis;
    const bool percent = CBXskala_proc_->isChecked();
    for (int i = 0; i < data_.valueCount() && i < WKR_->graphCount(); ++i) {
        if (!WKR_->graph(i)->visible()) {
            continue;
        }
        // Every point of the value, not only those the chart holds now.
        double lower = 0;
        double upper = 0;
        const bool ok =
            horizontal ? data_.timeSpan(i, lower, upper) : data_.valueSpan(i, lower, upper);
        if (ok && percent && !horizontal) {
            // In percent mode the Y extent is 0 to 100, or 50 to 50 for a flat value: values from
            // 2 to 8 give 0 and 100, and values 3 to 3 give 50 and 50.
            lower = lower == upper ? 50 : 0;
            upper = lower == 50 ? 50 : 100;
        }
        if (ok && (upwards ? upper > axis->range().upper : lower < axis->range().lower)) {
            return true;
        }
    }
    return false;
}

void TFRMwykres::przesun_wykres(const QString& name) {
    // Names containing "lewo" or "prawo" step along X, and those containing "prawo" or "gora" step
    // toward larger coordinates.
    const bool horizontal =
        name.contains(QLatin1String("lewo")) || name.contains(QLatin1String("prawo"));
    const bool upwards =
        name.contains(QLatin1String("prawo")) || name.contains(QLatin1String("gora"));
    if (!dataBeyond(horizontal, upwards)) {
        return;
    }
    QCPAxis* axis = horizontal ? WKR_->xAxis : WKR_->yAxis;
    // The step is a tenth of the visible span: an X range of 0 to 500 moves by 50.
    const double step = axis->range().size() * 0.1 * (upwards ? 1 : -1);
    axis->moveRange(step);
    if (horizontal) {
        if (autoY_) {
            autoScaleY();
        }
    } else {
        // A vertical step sets the Y range by hand, so autoscaling is switched off and the
        // user-scale button is released without writing the settings.
        autoY_ = false;
        findChild<QToolButton*>(QStringLiteral("WKRautoY"))->setChecked(false);
        Yinf_->setEnabled(false);
    }
    WKR_->replot();
}

void TFRMwykres::przelicz_procent() {
    // The Fed key includes the percent mode, so feedView refills the graphs rather than skipping.
    if (CBXskala_proc_->isChecked()) {
        autoY_ = false;
        WKR_->yAxis->setRange(0, 100);
        feedView();
    } else {
        // The true values come from the file again: not from another file of its name.
        if (!fileUnchanged()) {
            // The box is checked again, so the chart stays in percent, showing values from the
            // last read of the unchanged file.
            CBXskala_proc_->setChecked(true);
            return;
        }
        feedView();
        autoY_ = true;
        autoScaleY();
    }
    WKR_->replot();
}

bool TFRMwykres::eventFilter(QObject* watched, QEvent* event) {
    // The key is accepted beforehand, so one that keyPressEvent passes on to
    // QWidget::keyPressEvent comes back not accepted, and the button then handles it itself.
    if (event->type() == QEvent::KeyPress && qobject_cast<QAbstractButton*>(watched)) {
        auto* key = static_cast<QKeyEvent*>(event);
        key->accept();
        keyPressEvent(key);
        if (key->isAccepted()) {
            return true;
        }
    }
    if (watched == WKR_ && event->type() == QEvent::Leave) {
        showCursor(QPoint(-1, -1));  // the mouse left the chart: no stale readout
    }
    // Every wheel event on the chart is consumed, so QCustomPlot does no wheel handling of its
    // own; Ctrl turns the zoom to the Y axis.
    if (watched == WKR_ && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        const int delta = wheel->angleDelta().y();
        if (delta != 0) {
            // A standard wheel notch is 120 units, so one notch is one step and a delta of 240
            // zooms twice.
            wheelZoom(wheel->position().toPoint(), delta / 120.0,
                      wheel->modifiers().testFlag(Qt::ControlModifier));
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The graph's keys, wherever the focus is in the window (keys a child takes stay its own):
// each presses the button that does the same.
void TFRMwykres::keyPressEvent(QKeyEvent* event) {
    static const QList<QPair<int, const char*>> buttons{
        {Qt::Key_PageUp, "ButtonPrevious"}, {Qt::Key_PageDown, "ButtonNext"},
        {Qt::Key_Home, "BFirstPage"},       {Qt::Key_End, "BLastPage"},
        {Qt::Key_Plus, "WKRpowieksz"},      {Qt::Key_Equal, "WKRpowieksz"},
        {Qt::Key_Minus, "WKRpomniejsz"},    {Qt::Key_Left, "TBlewo_krok"},
        {Qt::Key_Right, "TBprawo_krok"},    {Qt::Key_Up, "TBgora_krok"},
        {Qt::Key_Down, "TBdol_krok"}};
    // Plus and Equal both zoom in. A key clicks its button, so the same handler runs, and a
    // disabled paging button ignores the key.
    for (const auto& [key, name] : buttons) {
        if (event->key() == key) {
            findChild<QToolButton*>(QLatin1String(name))->click();
            event->accept();
            return;
        }
    }
    // Backspace undoes the zoom chain as a drag up and to the left does.
    if (event->key() == Qt::Key_Backspace) {
        undoZoom();
        WKR_->replot();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFRMwykres::wheelZoom(const QPoint& pixel, double steps, bool vertical) {
    // Each forward notch draws both ends toward the mouse's coordinate by 0.85: X from 0 to 100
    // with the mouse at 50 becomes 7.5 to 92.5; a backward notch widens by 1/0.85.
    const double factor = std::pow(0.85, steps);
    const QCPRange x = WKR_->xAxis->range();
    const QCPRange y = WKR_->yAxis->range();
    if (vertical) {
        const double at = WKR_->yAxis->pixelToCoord(pixel.y());
        zoomTo(x.lower, x.upper, at + (y.lower - at) * factor, at + (y.upper - at) * factor);
        return;
    }
    // Zooming in time keeps an automatic Y scale automatic, so the values in view fill it.
    const bool automatic = autoY_;
    const double at = WKR_->xAxis->pixelToCoord(pixel.x());
    zoomTo(at + (x.lower - at) * factor, at + (x.upper - at) * factor, y.lower, y.upper);
    // zoomTo clears autoY_ through afterZoom, hence the copy taken before the call.
    if (automatic) {
        autoY_ = true;
        autoScaleY();
        WKR_->replot();
    }
}

void TFRMwykres::clearReadout() {
    EY_->clear();
    EX_->clear();
    for (QLabel* value : readouts_) {
        value->clear();
    }
    // Only when the crosshair shows, so moving outside the plot does not redraw the layer on every
    // move.
    if (crosshair_->visible()) {
        crosshair_->setVisible(false);
        WKR_->layer(QStringLiteral("cross"))->replot();
    }
}

void TFRMwykres::showCursor(const QPoint& pixel) {
    const QRect plot = WKR_->axisRect()->rect();
    // The one-pixel border is excluded, and the (-1, -1) sent when the mouse leaves always falls
    // outside.
    if (!plot.adjusted(1, 1, -1, -1).contains(pixel)) {
        clearReadout();
        return;
    }
    const double y = WKR_->yAxis->pixelToCoord(pixel.y());
    EY_->setText(ChartTickers::commaNumber(y, 'g', 5));
    const double at = WKR_->xAxis->pixelToCoord(pixel.x());
    auto timeText = [](double seconds) {
        const QDateTime t =
            QDateTime::fromMSecsSinceEpoch(qint64(std::llround(seconds * 1000.0)), Qt::UTC);
        return t.time() == QTime(0, 0) ? t.toString(QStringLiteral("yy-MM-dd"))
                                       : t.toString(QStringLiteral("yy-MM-dd HH:mm:ss"));
    };
    EX_->setText(timeText(at));
    // Both points share the X coordinate, so the straight line stands vertical at the mouse's
    // time.
    crosshair_->point1->setCoords(at, 0);
    crosshair_->point2->setCoords(at, 1);
    crosshair_->setVisible(true);
    // Each shown value at the record nearest the mouse's time, when that record is in view.
    const QCPRange view = WKR_->xAxis->range();
    const bool percent = CBXskala_proc_->isChecked();
    const bool readable = mayRead();
    for (int i = 0; i < readouts_.size(); ++i) {
        QString text;
        double x = 0;
        double value = 0;
        // A hidden value, a changed file, or a nearest record outside the view leaves the readout
        // empty.
        if (i < data_.valueCount() && values_.value(i).onoff && readable &&
            data_.nearest(i, at, x, value) && view.contains(x)) {
            double lowest = 0;
            double highest = 0;
            // Readouts are converted with the whole-file span, as feedView does, so they match the
            // plotted percents.
            if (percent && data_.valueSpan(i, lowest, highest)) {
                value = GraphData::percentOf(value, lowest, highest);
            }
            text = QStringLiteral("= ") + ChartTickers::commaNumber(value, 'g', 7) +
                   (percent ? QStringLiteral(" %") : QString()) + QStringLiteral("   at ") +
                   timeText(x);
        }
        readouts_[i]->setText(text);
    }
    // Only the cross layer is redrawn, and the data layers keep their buffers.
    WKR_->layer(QStringLiteral("cross"))->replot();
}

}  // namespace k417
