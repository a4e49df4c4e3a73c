/*
 * Builds the live chart tab: a bar of edits for the point count and Y range, a QCustomPlot chart
 * with a cursor readout, and a scrolling legend below a movable splitter. Each Row ties one legend
 * check box and colour panel to one chart line and to a SlidingRange of its values. buildLegend
 * must run before addPoint, since addPoint drops points for rows it cannot find; callers add a
 * tick's points and then call refresh, which fits both axes and queues one redraw. Settings live
 * in settings_ and are written to the config file through IniFile on every change, and edits are
 * checked when they lose focus, in eventFilter.
 */
#include "readings/ReadingGraph.h"

#include <qcustomplot.h>

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

#include "archive/RecordTime.h"
#include "graphs/ChartTickers.h"
#include "graphs/WindowsColour.h"
#include "readings/ReadingTables.h"
#include "readings/ReadingValue.h"
#include "shell/Form.h"
#include "shell/IniFile.h"
#include "shell/ProgramFolder.h"
#include "shell/Prompts.h"

namespace k417 {

namespace {

// The validator is parented to the edit, so it goes with it. Its pattern ends in '*', so an empty
// field passes typing; the later checks are what reject it.
QLineEdit* edit(QWidget* parent, const char* name, int maxLength, const QString& allowed) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(maxLength);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(allowed), e));
    e->setFixedWidth(90);
    return e;
}

}  // namespace

// The three edits get this widget as event filter so that leaving them runs their checks. The
// chart gets it too, so that the readout clears when the mouse leaves.
ReadingGraph::ReadingGraph(const QString& section, QWidget* parent)
    : QWidget(parent), section_(section) {
    setObjectName(QStringLiteral("TSwykres"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* bar = new QHBoxLayout;
    Label17_ =
        Form::label(this, QStringLiteral("Number of graph points:"), QStringLiteral("Label17"));
    Epkt_ = edit(this, "Epkt", 9, QStringLiteral("[0-9]*"));
    CBXauto_ = new QCheckBox(QStringLiteral("Auto-scale Y axis:"), this);
    CBXauto_->setObjectName(QStringLiteral("CBXauto"));
    CBXauto_->setLayoutDirection(Qt::RightToLeft);
    Label18_ = Form::label(this, QStringLiteral("min Y= "), QStringLiteral("Label18"));
    Emin_ = edit(this, "Emin", 12, QStringLiteral("[0-9+,\\-]*"));
    Label19_ = Form::label(this, QStringLiteral("max Y= "), QStringLiteral("Label19"));
    Emax_ = edit(this, "Emax", 12, QStringLiteral("[0-9+,\\-]*"));
    Button1_ = Form::button(this, QStringLiteral("New graph"), QStringLiteral("Button1"));
    for (QWidget* w : std::initializer_list<QWidget*>{Label17_, Epkt_, CBXauto_, Label18_, Emin_,
                                                      Label19_, Emax_, Button1_}) {
        bar->addWidget(w);
    }
    bar->addStretch(1);
    layout->addLayout(bar);

    WKR_ = new QCustomPlot(this);
    WKR_->setObjectName(QStringLiteral("WKR"));
    WKR_->setNoAntialiasingOnDrag(true);
    // X values are seconds since the epoch (see timeOf), so the X axis gets the record ticker
    // while Y gets the plain one.
    WKR_->xAxis->setTicker(QSharedPointer<QCPAxisTicker>(new ChartTickers::Record));
    WKR_->yAxis->setTicker(QSharedPointer<QCPAxisTicker>(new ChartTickers::Plain));
    WKR_->yAxis->grid()->setVisible(true);
    WKR_->xAxis->grid()->setVisible(false);
    WKR_->setMinimumHeight(220);
    // The chart above, the legend below; the user may move the line between them.
    split_ = new QSplitter(Qt::Vertical, this);
    split_->setObjectName(QStringLiteral("SPLopisy"));
    split_->setChildrenCollapsible(false);
    auto* top = new QWidget(split_);
    auto* chart = new QVBoxLayout(top);
    chart->setContentsMargins(0, 0, 0, 0);
    chart->addWidget(WKR_, 1);

    auto* readout = new QHBoxLayout;
    readout->addWidget(Form::label(this, QStringLiteral("Coordinate Y="), QStringLiteral("LY")));
    EY_ = Form::field(this, QStringLiteral("EY"));
    EY_->setFixedWidth(110);
    readout->addWidget(EY_);
    readout->addWidget(Form::label(this, QStringLiteral("X="), QStringLiteral("LX")));
    EX_ = Form::field(this, QStringLiteral("EX"));
    EX_->setFixedWidth(150);
    readout->addWidget(EX_);
    readout->addStretch(1);
    chart->addLayout(readout);
    split_->addWidget(top);

    OPISY_ = new QScrollArea(split_);
    OPISY_->setObjectName(QStringLiteral("OPISY"));
    OPISY_->setWidgetResizable(true);
    OPISY_->setMinimumHeight(40);
    // legend_ has no parent here: setWidget below makes the scroll area its owner.
    legend_ = new QWidget;
    legendGrid_ = new QGridLayout(legend_);
    legendGrid_->setContentsMargins(4, 2, 4, 2);
    legendGrid_->setHorizontalSpacing(4);
    legendGrid_->setVerticalSpacing(0);
    OPISY_->setWidget(legend_);
    split_->addWidget(OPISY_);
    // On a resize the chart takes all extra height and the legend keeps its own.
    split_->setStretchFactor(0, 1);
    split_->setStretchFactor(1, 0);
    layout->addWidget(split_, 1);
    // After the user drags the splitter, fitLegend no longer overrides the sizes they chose.
    connect(split_, &QSplitter::splitterMoved, this, [this] { legendSized_ = true; });

    connect(Button1_, &QPushButton::clicked, this, &ReadingGraph::Button1Click);
    connect(CBXauto_, &QCheckBox::clicked, this, &ReadingGraph::CBXautoClick);
    connect(WKR_, &QCustomPlot::mouseMove, this,
            [this](QMouseEvent* e) { WKRMouseMove(e->pos()); });
    for (QLineEdit* e : {Epkt_, Emin_, Emax_}) {
        e->installEventFilter(this);
    }
    WKR_->installEventFilter(this);
}

// Date and time are joined with ';' before parsing. x is the seconds since the epoch of the parsed
// moment, and it is left untouched when parsing fails.
bool ReadingGraph::timeOf(const QString& date, const QString& time, double& x) {
    RecordTime t;
    if (!t.parse((date + QLatin1Char(';') + time).toLatin1())) {
        return false;
    }
    x = double(t.toDateTime().toSecsSinceEpoch());
    return true;
}

// A wrong field turns yellow; a right one goes back to the application's default base colour, not
// to a stored one.
void ReadingGraph::mark(QLineEdit* e, bool wrong) {
    QPalette p = e->palette();
    p.setColor(QPalette::Base, wrong ? QColor(Qt::yellow) : QPalette().color(QPalette::Base));
    e->setPalette(p);
}

// The config file is read afresh on every save, so each change lands on the file's current
// content. settings_ is already changed in memory even when writing fails; only the prompt and the
// false return report it.
bool ReadingGraph::save(const std::function<void(IniFile&)>& change) {
    IniFile ini(ProgramFolder::configFile());
    change(ini);
    QString why;
    if (!ini.save(&why)) {
        Prompts::instance().writeFailed(this, ini.path(), why, QStringLiteral("FILE ERROR !!!"));
        return false;
    }
    return true;
}

// The whole settings block of this section is written, not only the field that changed.
void ReadingGraph::saveSettings() {
    save([this](IniFile& ini) { settings_.write(ini, section_); });
}

// Only the check state and colour are stored, under the row's caption.
void ReadingGraph::saveRow(const Row& row) {
    const ReadingGraphSettings::Row stored{row.check->isChecked(), row.colour};
    save([&](IniFile& ini) { ReadingGraphSettings::writeRow(ini, section_, row.caption, stored); });
}

// The values read are written straight back, so the file holds the same set the controls show. The
// min and max edits are only usable while auto-scaling is off.
void ReadingGraph::loadSettings() {
    settings_ = ReadingGraphSettings::read(IniFile(ProgramFolder::configFile()), section_);
    Epkt_->setText(QString::number(settings_.points));
    CBXauto_->setChecked(settings_.autoY);
    Emin_->setText(settings_.minY);
    Emax_->setText(settings_.maxY);
    Emin_->setEnabled(!settings_.autoY);
    Emax_->setEnabled(!settings_.autoY);
    // applyAxis also calls refresh, so the chart is redrawn with the loaded range.
    applyAxis();
    saveSettings();
}

// A fixed range is set only with auto-scaling off and both texts read as numbers. Otherwise the Y
// axis keeps its range until refresh sets one, so 0 and 100 never reach the axis.
void ReadingGraph::applyAxis() {
    double min = 0;
    double max = 100;
    if (!settings_.autoY && ReadingGraphSettings::number(settings_.minY, min) &&
        ReadingGraphSettings::number(settings_.maxY, max)) {
        setFixedRange(min, max);
    }
    refresh();
}

// Example: min = max = 5 gives the range 4 to 6.
void ReadingGraph::setFixedRange(double min, double max) {
    // Equal bounds are allowed: the axis then shows one unit either side.
    WKR_->yAxis->setRange(min == max ? QCPRange(min - 1, max + 1) : QCPRange(min, max));
}

// removeGraph deletes the line object, so every Row pointer is dead afterwards. That is why rows_
// is emptied at once.
void ReadingGraph::clearLegend() {
    for (Row& r : rows_) {
        delete r.check;
        delete r.panel;
        WKR_->removeGraph(r.line);
    }
    rows_.clear();
    WKR_->replot();
}

void ReadingGraph::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!legendSized_) {
        fitLegend();  // the tab's height is known now
    }
}

// Example: a splitter 600 high and a legend needing 150 gives qBound(40, 150, 300) = 150, so the
// sizes are 450 and 150. Before layout, a height of 100 or less is treated as 400, which caps the
// legend at 200.
void ReadingGraph::fitLegend() {
    // As high as its rows, up to half of the tab; a longer legend scrolls.
    legend_->adjustSize();
    const int need = legend_->sizeHint().height() + 2 * OPISY_->frameWidth() + 2;
    const int total = split_->height() > 100 ? split_->height() : 400;
    const int height = qBound(OPISY_->minimumHeight(), need, qMax(110, total / 2));
    split_->setSizes({total - height, height});
}

// Button1 stays enabled, so the lines can still be cleared during a reading. applyAxis puts the
// stored range on the axis before the first points come.
void ReadingGraph::lock() {
    locked_ = true;
    for (QWidget* w : std::initializer_list<QWidget*>{Label17_, Epkt_, CBXauto_, Label18_, Emin_,
                                                      Label19_, Emax_}) {
        w->setEnabled(false);
    }
    applyAxis();
}

// The min and max edits come back only when auto-scaling is off, which lock did not change.
void ReadingGraph::unlock() {
    locked_ = false;
    for (QWidget* w :
         std::initializer_list<QWidget*>{Label17_, Epkt_, CBXauto_, Label18_, Label19_}) {
        w->setEnabled(true);
    }
    Emin_->setEnabled(!CBXauto_->isChecked());
    Emax_->setEnabled(!CBXauto_->isChecked());
}

// Only the low 24 bits are kept. Clearing marks makes the next refresh redraw the point marks in
// the new colour whenever they fit.
void ReadingGraph::setColour(Row& row, unsigned colour) {
    row.colour = colour & 0xFFFFFF;
    const QColor c = WindowsColour::toColor(row.colour);
    QPalette p = row.panel->palette();
    p.setColor(QPalette::Window, c);
    row.panel->setPalette(p);
    row.line->setPen(QPen(c));
    row.marks = false;  // drawn again by refresh() when they fit
}

// One IniFile serves every row, and it is saved once at the end. Each row's stored state is read
// with the colours of the rows built before it, so readRow can tell which colours are in use. Row
// numbers start at 1. The check box of group g goes in grid column 2g and its panel in 2g+1.
void ReadingGraph::buildLegend(const ReadingTables& tables) {
    IniFile ini(ProgramFolder::configFile());
    for (int g = 0; g < ReadingTables::kGroups; ++g) {
        for (int i = 0; i < tables.rows[g].size(); ++i) {
            const int r = i + 1;
            Row row;
            row.g = g;
            row.r = r;
            row.caption = tables.rows[g][i].cells[0];
            QList<quint32> taken;
            for (const Row& before : rows_) {
                taken << before.colour;
            }
            const ReadingGraphSettings::Row stored =
                ReadingGraphSettings::readRow(ini, section_, row.caption, taken);
            const QString suffix = QString::number(g) + QLatin1Char('_') + QString::number(r);
            row.check = new QCheckBox(row.caption, legend_);
            row.check->setObjectName(QStringLiteral("CB_") + suffix);
            row.check->setLayoutDirection(Qt::RightToLeft);
            QFont bold = row.check->font();
            bold.setBold(true);
            row.check->setFont(bold);
            row.check->setCursor(Qt::PointingHandCursor);
            row.check->setChecked(stored.shown);
            row.check->setAutoFillBackground(true);
            row.panel = new QFrame(legend_);
            row.panel->setObjectName(QStringLiteral("PN_") + suffix);
            row.panel->setFixedSize(41, 13);
            row.panel->setFrameStyle(QFrame::Box | QFrame::Plain);
            row.panel->setAutoFillBackground(true);
            row.panel->setCursor(Qt::PointingHandCursor);
            row.panel->installEventFilter(this);
            row.line = WKR_->addGraph();
            row.line->setName(QStringLiteral("SR_") + suffix);
            row.line->setVisible(stored.shown);
            legendGrid_->addWidget(row.check, i, 2 * g, Qt::AlignRight);
            legendGrid_->addWidget(row.panel, i, 2 * g + 1);
            // The click looks the row up by g and r rather than keeping a pointer, because rows_
            // grows and may move its elements while the legend is built.
            connect(row.check, &QCheckBox::clicked, this, [this, g, r] { WE_Click(g, r); });
            rows_.append(row);
            // row was copied into rows_, so the colour is set on the copy in the list, which is
            // the one kept.
            setColour(rows_.last(), stored.colour);
            // Every row's key is written back, including rows read for the first time.
            ReadingGraphSettings::writeRow(ini, section_, row.caption,
                                           {row.check->isChecked(), rows_.last().colour});
        }
    }
    // An empty column and row after the last cell take the spare room, so the cells stay packed at
    // the top left.
    legendGrid_->setColumnStretch(2 * ReadingTables::kGroups, 1);
    legendGrid_->setRowStretch(legendGrid_->rowCount(), 1);
    if (!legendSized_) {
        fitLegend();
    }
    QString why;
    if (!ini.save(&why)) {
        Prompts::instance().writeFailed(this, ini.path(), why, QStringLiteral("FILE ERROR !!!"));
    }
    WKR_->replot();
}

// Linear search over all rows; returns null when no row has these keys.
ReadingGraph::Row* ReadingGraph::row(int g, int r) {
    for (Row& row : rows_) {
        if (row.g == g && row.r == r) {
            return &row;
        }
    }
    return nullptr;
}

int ReadingGraph::lines() const {
    return static_cast<int>(rows_.size());
}

// Returns -1 when no row has these keys, which no real count can be.
int ReadingGraph::points(int g, int r) const {
    for (const Row& row : rows_) {
        if (row.g == g && row.r == r) {
            return row.line->dataCount();
        }
    }
    return -1;
}

// The legend shows each value's state even when no point is drawn: grey text for no value, a
// yellow background for dashes or an uncertain value. The point itself is dropped when x is NaN,
// when the value is no number, or when the row is unchecked.
void ReadingGraph::addPoint(int g, int r, const QString& value, double x) {
    Row* row = this->row(g, r);
    if (!row) {
        return;
    }
    QPalette p = row->check->palette();
    p.setColor(QPalette::WindowText, QPalette().color(QPalette::WindowText));
    p.setColor(QPalette::Window, QPalette().color(QPalette::Button));
    if (ReadingValue::noValue(value)) {
        p.setColor(QPalette::WindowText, QColor(0xB1, 0xB1, 0xB1));
    }
    if (ReadingValue::dashes(value) || ReadingValue::uncertain(value)) {
        p.setColor(QPalette::Window, Qt::yellow);
    }
    // A check box fills its background from the button colour: both carry the warning.
    p.setColor(QPalette::Button, p.color(QPalette::Window));
    // The palette is set only when it changed, so each tick does not repaint unchanged boxes.
    if (p != row->check->palette()) {
        row->check->setPalette(p);
    }
    double y = 0;
    if (std::isnan(x) || !ReadingValue::number(value, y) || !row->check->isChecked()) {
        return;
    }
    auto data = row->line->data();
    // The oldest point makes room when the line is full. Example: points = 3 with keys 10, 20, 30
    // and a new x of 40 drops key 10 and leaves 20, 30, 40. With points = 0 each new point
    // replaces the one before, so the line holds one point.
    if (data->size() >= settings_.points && !data->isEmpty()) {
        // The oldest value is popped from the range before its point is removed, while it can
        // still be read.
        row->range.pop(data->constBegin()->value);
        data->remove(data->constBegin()->key);  // exactly the oldest point
    }
    // An empty line starts a fresh range, which is correct again from its first value.
    if (data->isEmpty()) {
        row->range.clear();
        row->rangeKnown = true;
    }
    // The data container keeps keys sorted, so an earlier x is placed inside the line. The range
    // assumes time order, so it is marked unknown and pushes stop until refresh rebuilds it.
    if (!data->isEmpty() && x < (data->constEnd() - 1)->key) {
        row->rangeKnown = false;  // a clock set back: the point goes in between
    }
    if (row->rangeKnown) {
        row->range.push(y);
    }
    data->add(QCPGraphData(x, y));
}

// The X range spans the first to last key over all lines. Example: keys 100 to 130 span under 60
// s, so the axis shows 70 to 130.
void ReadingGraph::refresh() {
    bool found = false;
    QCPRange keys;
    for (const Row& row : rows_) {
        if (row.line->data()->isEmpty()) {
            continue;
        }
        const QCPRange k(row.line->data()->constBegin()->key,
                         (row.line->data()->constEnd() - 1)->key);
        keys = found ? QCPRange(qMin(keys.lower, k.lower), qMax(keys.upper, k.upper)) : k;
        found = true;
    }
    if (found) {
        // At least a minute wide, so the first seconds of a reading get readable labels.
        WKR_->xAxis->setRange(keys.upper - keys.lower < 60 ? QCPRange(keys.upper - 60, keys.upper)
                                                           : keys);
    }
    // Point marks where they can be told apart: on a line of 100 000 points they would only
    // cost the redraw its time and show nothing more.
    const int width = qMax(1, WKR_->axisRect()->width());
    for (Row& row : rows_) {
        // Example: a plot 600 pixels wide shows marks on lines of up to 200 points. The style
        // changes only when the fit flips, not on every tick.
        const bool fits = row.line->dataCount() * 3 <= width;
        if (fits != row.marks) {
            row.marks = fits;
            const QColor c = WindowsColour::toColor(row.colour);
            row.line->setScatterStyle(fits ? QCPScatterStyle(QCPScatterStyle::ssDiamond, c, c, 4)
                                           : QCPScatterStyle(QCPScatterStyle::ssNone));
        }
    }
    // With auto-scaling, Y spans the lows and highs of the visible, non-empty lines. Equal bounds
    // are widened by one either side.
    if (settings_.autoY) {
        bool any = false;
        QCPRange values;
        for (Row& row : rows_) {
            if (!row.line->visible() || row.line->data()->isEmpty()) {
                continue;
            }
            if (!row.rangeKnown) {
                // Worked out again only after points came out of time order.
                row.range.clear();
                for (auto it = row.line->data()->constBegin(); it != row.line->data()->constEnd();
                     ++it) {
                    row.range.push(it->value);
                }
                row.rangeKnown = true;
            }
            values = any ? QCPRange(qMin(values.lower, row.range.low()),
                                    qMax(values.upper, row.range.high()))
                         : QCPRange(row.range.low(), row.range.high());
            any = true;
        }
        if (any) {
            WKR_->yAxis->setRange(values.lower == values.upper
                                      ? QCPRange(values.lower - 1, values.upper + 1)
                                      : values);
        }
    }
    // A queued replot folds several calls within one pass of the event loop into a single redraw.
    WKR_->replot(QCustomPlot::rpQueuedReplot);
}

// Drops the oldest points of each line until it holds at most points. Any removal marks the range
// unknown, since SlidingRange only pops values that came through push.
void ReadingGraph::trimTo(int points) {
    for (Row& row : rows_) {
        auto data = row.line->data();
        while (data->size() > points) {
            data->remove(data->constBegin()->key);
            row.rangeKnown = false;
        }
    }
}

// All points go, but the axes keep their ranges until the next refresh.
void ReadingGraph::Button1Click() {
    for (Row& row : rows_) {
        row.line->data()->clear();
        row.rangeKnown = false;
    }
    WKR_->replot();
}

// Hiding a line also discards its points, so showing it again starts it empty. The row's new state
// is saved at once.
void ReadingGraph::WE_Click(int g, int r) {
    Row* row = this->row(g, r);
    if (!row) {
        return;
    }
    const bool shown = row->check->isChecked();
    row->line->setVisible(shown);
    if (!shown) {
        row->line->data()->clear();
        row->rangeKnown = false;
    }
    saveRow(*row);
    WKR_->replot();
}

// An invalid colour from the chooser leaves the row unchanged and saves nothing.
void ReadingGraph::PKClick(int g, int r) {
    Row* row = this->row(g, r);
    if (!row) {
        return;
    }
    const QColor chosen = Prompts::instance().colour(this, WindowsColour::toColor(row->colour));
    if (!chosen.isValid()) {
        return;
    }
    setColour(*row, WindowsColour::fromColor(chosen));
    saveRow(*row);
    refresh();
}

// The validator allows nine digits at most, which always fit an int. So typed text fails here only
// when the field is empty. A valid count trims the lines at once and is saved.
bool ReadingGraph::EpktExit() {
    bool ok = false;
    const int points = Epkt_->text().toInt(&ok);
    if (!ok) {
        mark(Epkt_, true);
        Prompts::instance().message(this,
                                    QStringLiteral("Number of points on graph is not given\nor "
                                                   "given value has wrong number format.\n"),
                                    QStringLiteral("VALUE NUMBER OF POINTS ERROR"),
                                    Prompts::Icon::Warning, Prompts::Ok, Prompts::Ok);
        Epkt_->setFocus();
        return false;
    }
    mark(Epkt_, false);
    settings_.points = points;
    trimTo(points);
    saveSettings();
    refresh();  // the time axis spans what is left
    return true;
}

// The edit being left must hold a number. The pair is compared only when both read as numbers.
// Equal values pass, because setFixedRange widens them. Both texts are stored even when the other
// one is empty, but the axis changes only when both read.
bool ReadingGraph::EminEmaxExit(QLineEdit* e) {
    double value = 0;
    if (!ReadingGraphSettings::number(e->text(), value)) {
        mark(e, true);
        Prompts::instance().message(
            this,
            QStringLiteral("Y axis range is not given,\nor given value has wrong number format.\n"),
            QStringLiteral("Y AXIS RANGE ERROR"), Prompts::Icon::Warning, Prompts::Ok, Prompts::Ok);
        e->setFocus();
        return false;
    }
    double min = 0;
    double max = 0;
    const bool both = ReadingGraphSettings::number(Emin_->text(), min) &&
                      ReadingGraphSettings::number(Emax_->text(), max);
    if (both && max < min) {
        mark(e, true);
        Prompts::instance().message(
            this,
            QStringLiteral(
                "Wrong range value of Y axis,\nvalues have to fulfil condition:\nmin Y < "
                "max Y"),
            QStringLiteral("VALUE OF Y AXIS RANGE ERROR"), Prompts::Icon::Warning, Prompts::Ok,
            Prompts::Ok);
        e->setFocus();
        return false;
    }
    mark(e, false);
    settings_.minY = Emin_->text();
    settings_.maxY = Emax_->text();
    if (both) {
        setFixedRange(min, max);
        WKR_->replot();
    }
    saveSettings();
    return true;
}

// The min and max edits stay disabled while locked, whatever auto-scaling is. applyAxis then sets
// the fixed range or lets refresh scale Y.
void ReadingGraph::CBXautoClick() {
    settings_.autoY = CBXauto_->isChecked();
    Emin_->setEnabled(!settings_.autoY && !locked_);
    Emax_->setEnabled(!settings_.autoY && !locked_);
    applyAxis();
    saveSettings();
}

// A one-pixel border inside the axis rect counts as outside, and so does the point (-1, -1) sent
// on Leave; both clear the readout.
void ReadingGraph::WKRMouseMove(const QPoint& pixel) {
    const QRect plot = WKR_->axisRect()->rect();
    if (!plot.adjusted(1, 1, -1, -1).contains(pixel)) {
        EY_->clear();
        EX_->clear();
        return;
    }
    EY_->setText(ChartTickers::commaNumber(WKR_->yAxis->pixelToCoord(pixel.y()), 'g', 5));
    const double x = WKR_->xAxis->pixelToCoord(pixel.x());
    // X is taken as UTC seconds, rounded to whole milliseconds. Example: x = 3723 is under one day
    // and shows 01:02:03.
    const QDateTime t = QDateTime::fromMSecsSinceEpoch(qint64(std::llround(x * 1000.0)), Qt::UTC);
    // A whole day shows its date alone, less than a day its time alone.
    if (std::abs(x) < 86400.0) {
        EX_->setText(t.toString(QStringLiteral("HH:mm:ss")));
    } else if (t.time() == QTime(0, 0)) {
        EX_->setText(t.toString(QStringLiteral("yy-MM-dd")));
    } else {
        EX_->setText(t.toString(QStringLiteral("yy-MM-dd HH:mm:ss")));
    }
}

// A left press on a colour panel opens the colour chooser and is consumed. Everything else goes on
// to the base class.
bool ReadingGraph::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (const Row& row : rows_) {
            if (row.panel == watched) {
                PKClick(row.g, row.r);
                return true;
            }
        }
    }
    if (watched == WKR_ && event->type() == QEvent::Leave) {
        WKRMouseMove(QPoint(-1, -1));
    }
    // A menu or another window taking the focus is no exit from the edit.
    const bool left = event->type() == QEvent::FocusOut &&
                      static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason &&
                      static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason;
    // Disabled edits are skipped, so the disabling done by lock triggers no check.
    if (left && !checking_) {
        // A message box of the check takes the focus too: one check at a time.
        checking_ = true;
        if (watched == Epkt_ && Epkt_->isEnabled()) {
            EpktExit();
        } else if ((watched == Emin_ || watched == Emax_) &&
                   static_cast<QLineEdit*>(watched)->isEnabled()) {
            EminEmaxExit(static_cast<QLineEdit*>(watched));
        }
        checking_ = false;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace k417
