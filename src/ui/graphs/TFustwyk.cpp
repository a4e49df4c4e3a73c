/*
 * Builds the graph settings dialog. Its groups cover lines, value points, colours, a user Y scale
 * and splitting the graph into screens. They are filled from the given graph's settings or, with
 * no graph, from the section of the configuration file. Each group's check box enables or greys
 * out its controls, a click on a colour panel opens a colour chooser, and an event filter limits
 * the keys typed into the text fields and checks those fields when they lose focus. OK checks the
 * fields again, collects a GraphSettings from the controls, writes and saves it, then gives it to
 * the graph and redraws it through ustaw_wykres.
 */
#include "graphs/TFustwyk.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include "graphs/GraphSettings.h"
#include "graphs/TFRMwykres.h"
#include "graphs/WindowsColour.h"
#include "shell/Form.h"
#include "shell/IniFile.h"
#include "shell/ProgramFolder.h"
#include "shell/Prompts.h"

namespace k417 {

namespace {

QCheckBox* checkBox(QWidget* parent, const QString& text, const QString& name) {
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(name);
    c->setLayoutDirection(Qt::RightToLeft);  // the text stands to the left of the box
    // Every box starts checked; the constructor then sets each one from the loaded settings.
    c->setChecked(true);
    return c;
}

QSpinBox* spin(QWidget* parent, const QString& name) {
    auto* s = new QSpinBox(parent);
    s->setObjectName(name);
    s->setRange(1, 5);
    // This relies on the spin box's inner QLineEdit child, which is made read-only so no text can
    // be typed into it.
    s->findChild<QLineEdit*>()->setReadOnly(true);
    return s;
}

QLineEdit* edit(QWidget* parent, const QString& name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaximumWidth(120);
    return e;
}

QLabel* colourPanel(QWidget* parent, const QString& name) {
    QLabel* l = Form::label(parent, QString(), name);
    l->setFixedSize(60, 20);
    // Without auto-fill the palette's Window colour would not show as the panel's fill, and
    // colourOf reads that same colour back.
    l->setAutoFillBackground(true);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

}  // namespace

TFustwyk::TFustwyk(TFRMwykres* graph, const QString& section, QWidget* parent)
    : QDialog(parent), graph_(graph), section_(section) {
    setObjectName(QStringLiteral("Fustwyk"));
    setWindowTitle(QStringLiteral("Graph settings"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(this);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("LISTAkanaly"));
    scroll->setWidgetResizable(true);
    auto* content = new QWidget(scroll);
    auto* cl = new QVBoxLayout(content);

    auto* lines = new QGroupBox(QStringLiteral("  Graph lines  "), content);
    lines->setObjectName(QStringLiteral("GBlinia"));
    auto* lg = new QGridLayout(lines);
    CBL_ =
        checkBox(lines, QStringLiteral("Link measurement points (line):"), QStringLiteral("CBL"));
    lg->addWidget(CBL_, 0, 0, 1, 2, Qt::AlignLeft);
    lg->addWidget(Form::label(lines, QStringLiteral("Type of graph:"), QStringLiteral("LRW")), 1,
                  0);
    CBRW_ = new QComboBox(lines);
    CBRW_->setObjectName(QStringLiteral("CBRW"));
    CBRW_->addItems({QStringLiteral("line"), QStringLiteral("stairs")});
    lg->addWidget(CBRW_, 1, 1);
    lg->addWidget(
        Form::label(lines, QStringLiteral(" Graph line thickness:"), QStringLiteral("LGLW")), 2, 0);
    CSE1_ = spin(lines, QStringLiteral("CSE1"));
    lg->addWidget(CSE1_, 2, 1);
    CBprzerwy_ = checkBox(lines, QStringLiteral("Break lines where values are missing"),
                          QStringLiteral("CBprzerwy"));
    lg->addWidget(CBprzerwy_, 3, 0, 1, 2, Qt::AlignLeft);
    cl->addWidget(lines);

    auto* points = new QGroupBox(QStringLiteral("Data value points"), content);
    points->setObjectName(QStringLiteral("GBpunkty"));
    auto* pg = new QGridLayout(points);
    CBP_ = checkBox(points, QStringLiteral("Show value points:"), QStringLiteral("CBP"));
    pg->addWidget(CBP_, 0, 0, 1, 2, Qt::AlignLeft);
    pg->addWidget(
        Form::label(points, QStringLiteral("Size of values points:"), QStringLiteral("LRPP")), 1,
        0);
    CSE2_ = spin(points, QStringLiteral("CSE2"));
    pg->addWidget(CSE2_, 1, 1);
    cl->addWidget(points);

    auto* colours = new QGroupBox(QStringLiteral(" Graph colours "), content);
    colours->setObjectName(QStringLiteral("GBkolory"));
    auto* kg = new QGridLayout(colours);
    kg->addWidget(Form::label(colours, QStringLiteral("Graph background:"), QStringLiteral("LKT")),
                  0, 0);
    PKT_ = colourPanel(colours, QStringLiteral("PKT"));
    kg->addWidget(PKT_, 0, 1);
    kg->addWidget(
        Form::label(colours, QStringLiteral("Legend, axis, grid:"), QStringLiteral("LOTH")), 1, 0);
    OTH_ = colourPanel(colours, QStringLiteral("OTH"));
    kg->addWidget(OTH_, 1, 1);
    // The filter turns a mouse release on either panel into a call to WYKRESkolor.
    PKT_->installEventFilter(this);
    OTH_->installEventFilter(this);
    cl->addWidget(colours);

    auto* axis = new QGroupBox(QStringLiteral(" Y axis scale "), content);
    axis->setObjectName(QStringLiteral("GBosY"));
    auto* ag = new QGridLayout(axis);
    CBY_ = checkBox(axis, QStringLiteral("Consider user scale:"), QStringLiteral("CBY"));
    ag->addWidget(CBY_, 0, 0, 1, 2, Qt::AlignLeft);
    ag->addWidget(
        Form::label(axis, QStringLiteral("Maximum Y scale: "), QStringLiteral("skalaYmax")), 1, 0);
    EYmax_ = edit(axis, QStringLiteral("EYmax"));
    ag->addWidget(EYmax_, 1, 1);
    ag->addWidget(
        Form::label(axis, QStringLiteral("Minimum Y scale:"), QStringLiteral("skalaYmin")), 2, 0);
    EYmin_ = edit(axis, QStringLiteral("EYmin"));
    ag->addWidget(EYmin_, 2, 1);
    cl->addWidget(axis);

    auto* screens = new QGroupBox(QStringLiteral(" Split graph on screens "), content);
    screens->setObjectName(QStringLiteral("GBekrany"));
    auto* sg = new QGridLayout(screens);
    CBpodziel_ = checkBox(screens, QStringLiteral("Split graph:"), QStringLiteral("CBpodziel"));
    sg->addWidget(CBpodziel_, 0, 0, 1, 2, Qt::AlignLeft);
    sg->addWidget(Form::label(screens, QStringLiteral("Number of points on screen:"),
                              QStringLiteral("Lilepunkt")),
                  1, 0);
    Eilepunkt_ = edit(screens, QStringLiteral("Eilepunkt"));
    sg->addWidget(Eilepunkt_, 1, 1);
    cl->addWidget(screens);
    scroll->setWidget(content);
    layout->addWidget(scroll, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* ok = Form::button(this, QStringLiteral("OK"), QStringLiteral("Bpowrot"));
    QPushButton* cancel = Form::button(this, QStringLiteral("Cancel"), QStringLiteral("Bcancel"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    resize(440, 700);

    // In these fields the filter screens typed keys and runs the value checks on focus out.
    for (QLineEdit* e : {EYmax_, EYmin_, Eilepunkt_}) {
        e->installEventFilter(this);
    }
    connect(CBL_, &QCheckBox::clicked, this, &TFustwyk::CBLClick);
    connect(CBP_, &QCheckBox::clicked, this, &TFustwyk::CBPClick);
    connect(CBY_, &QCheckBox::clicked, this, &TFustwyk::CBYClick);
    connect(CBpodziel_, &QCheckBox::clicked, this, &TFustwyk::CBpodzielClick);
    connect(ok, &QPushButton::clicked, this, [this] { BpowrotClick(QStringLiteral("Bpowrot")); });
    connect(cancel, &QPushButton::clicked, this,
            [this] { BpowrotClick(QStringLiteral("Bcancel")); });

    // With a graph the dialog shows the graph's current settings, which may differ from the file.
    // Without one it reads the section from the file.
    const GraphSettings s =
        graph_ ? graph_->settings()
               : GraphSettings::read(IniFile(ProgramFolder::configFile()), section_);
    CBL_->setChecked(s.LNonoff);
    // A style that is not in the list makes findText return -1, which leaves no item selected.
    // BpowrotClick then stores an empty style.
    CBRW_->setCurrentIndex(CBRW_->findText(s.LNstyl));
    CSE1_->setValue(s.LNgrub);
    CBP_->setChecked(s.PKonoff);
    CSE2_->setValue(s.PKgrub);
    paint(PKT_, WindowsColour::toColor(s.TLOkolor));
    paint(OTH_, WindowsColour::toColor(s.OTHkolor));
    CBY_->setChecked(s.SkalaY);
    EYmax_->setText(GraphSettings::floatText(s.SkalaYmax));
    EYmin_->setText(GraphSettings::floatText(s.SkalaYmin));
    CBpodziel_->setChecked(s.Ekrany);
    Eilepunkt_->setText(QString::number(s.PKTekran));
    CBprzerwy_->setChecked(s.LNprzerwy);
    // setChecked does not emit clicked, so each handler is called once here to match the enabled
    // state to the loaded boxes.
    CBLClick();
    CBPClick();
    CBYClick();
    CBpodzielClick();
}

void TFustwyk::paint(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    // A line edit shows its colour in the Base role (its text area), and any other widget shows it
    // in Window. This lets the same call colour the panels, grey out fields and mark bad fields
    // yellow.
    p.setColor(qobject_cast<QLineEdit*>(w) ? QPalette::Base : QPalette::Window, c);
    w->setPalette(p);
}

// Converts the panel's fill colour to the quint32 form that GraphSettings stores.
quint32 TFustwyk::colourOf(QLabel* panel) const {
    return WindowsColour::fromColor(panel->palette().color(QPalette::Window));
}

void TFustwyk::enable(const QList<QWidget*>& widgets, bool on) {
    for (QWidget* w : widgets) {
        w->setEnabled(on);
        if (qobject_cast<QLineEdit*>(w)) {
            // Disabled fields get the default Button colour and enabled ones the default Base
            // colour, so enabling a field also clears any yellow mark on it.
            paint(w, on ? QPalette().color(QPalette::Base) : QPalette().color(QPalette::Button));
        }
    }
}

void TFustwyk::CBLClick() {
    enable({CBRW_, CSE1_, findChild<QLabel*>(QStringLiteral("LRW")),
            findChild<QLabel*>(QStringLiteral("LGLW"))},
           CBL_->isChecked());
}

void TFustwyk::CBPClick() {
    enable({CSE2_, findChild<QLabel*>(QStringLiteral("LRPP"))}, CBP_->isChecked());
}

void TFustwyk::CBYClick() {
    enable({EYmax_, EYmin_, findChild<QLabel*>(QStringLiteral("skalaYmax")),
            findChild<QLabel*>(QStringLiteral("skalaYmin"))},
           CBY_->isChecked());
}

void TFustwyk::CBpodzielClick() {
    enable({Eilepunkt_, findChild<QLabel*>(QStringLiteral("Lilepunkt"))}, CBpodziel_->isChecked());
}

void TFustwyk::WYKRESkolor(QLabel* panel) {
    const QColor chosen = Prompts::instance().colour(this, lastColour_);
    if (chosen.isValid()) {
        lastColour_ = chosen;
        paint(panel, chosen);
    }
}

// Text that is not a single character, such as a paste of several, always passes. Digits always
// pass. In the points field nothing else does. In the Y fields a '+' or '-' passes only when the
// text holds no sign yet, and ',' only when it holds no comma, so '.' is refused. For example,
// with "-1" typed, ',' passes; with "-1,5" typed, a second ',' is refused.
bool TFustwyk::keyPasses(QLineEdit* e, const QString& typed, bool numberField) {
    if (typed.size() != 1) {
        return true;
    }
    const QChar c = typed[0];
    if (c.isDigit()) {
        return true;
    }
    if (!numberField) {
        return false;
    }
    const QString text = e->text();
    if (c == '+' || c == '-') {
        return !text.contains('+') && !text.contains('-');
    }
    if (c == ',') {
        return !text.contains(',');
    }
    return false;
}

bool TFustwyk::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == PKT_ || watched == OTH_) && event->type() == QEvent::MouseButtonRelease) {
        WYKRESkolor(static_cast<QLabel*>(watched));
        return true;
    }
    auto* e = qobject_cast<QLineEdit*>(watched);
    if (e && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // Only printable keys are screened, so Backspace, arrows and Tab still work. Returning
        // true swallows a refused key.
        if (!text.isEmpty() && text[0].isPrint() && !keyPasses(e, text, e != Eilepunkt_)) {
            return true;
        }
    } else if (e && event->type() == QEvent::FocusOut && e->isEnabled() && !checking_) {
        // A check sends the focus back to its field, which takes it from the field the user
        // went to: that field's exit check must not run (and warn a second time) meanwhile.
        checking_ = true;
        if (e == Eilepunkt_) {
            EilepunktExit();
        } else {
            // Leaving either Y field checks both of them, because the two are validated and
            // swapped as a pair.
            OSY_max_min_exit();
        }
        checking_ = false;
    }
    return QDialog::eventFilter(watched, event);
}

bool TFustwyk::OSY_max_min_exit() {
    double max = 0;
    double min = 0;
    // The colour is reset first so that a field corrected since the last warning loses its yellow
    // mark.
    paint(EYmax_, QPalette().color(QPalette::Base));
    if (!GraphSettings::parseFloat(EYmax_->text(), max)) {
        paint(EYmax_, Qt::yellow);
        EYmax_->setFocus();
        Prompts::instance().plain(
            this, QStringLiteral("Maximum Y scale - value error.\nCorrect item at edition field."));
        return false;
    }
    paint(EYmin_, QPalette().color(QPalette::Base));
    if (!GraphSettings::parseFloat(EYmin_->text(), min)) {
        paint(EYmin_, Qt::yellow);
        EYmin_->setFocus();
        Prompts::instance().plain(
            this, QStringLiteral("Minimum Y scale - value error.\nCorrect item at edition field."));
        return false;
    }
    // The values are compared as float, so a max equal to or below min swaps the two texts. For
    // example, max "10" and min "50" become max "50" and min "10"; equal values stay as they are.
    if (float(max) <= float(min)) {
        const QString t = EYmax_->text();
        EYmax_->setText(EYmin_->text());
        EYmin_->setText(t);
    }
    return true;
}

bool TFustwyk::EilepunktExit() {
    paint(Eilepunkt_, QPalette().color(QPalette::Base));
    bool ok = false;
    // Only conversion to int is checked here. No range is applied, so 0 or a negative count
    // passes.
    Eilepunkt_->text().trimmed().toInt(&ok);
    if (!ok) {
        paint(Eilepunkt_, Qt::yellow);
        Eilepunkt_->setFocus();
        Prompts::instance().plain(this, QStringLiteral("Number of points on screen - value "
                                                       "error.\nCorrect item at edition field."));
    }
    return ok;
}

void TFustwyk::BpowrotClick(const QString& sender) {
    if (sender != QLatin1String("Bpowrot")) {
        done(QDialog::Rejected);
        return;
    }
    // A field that does not convert stops the writing there; the dialog stays open.
    if (!OSY_max_min_exit() || !EilepunktExit()) {
        return;
    }
    GraphSettings s;
    s.LNonoff = CBL_->isChecked();
    s.LNstyl = CBRW_->currentIndex() >= 0 ? CBRW_->currentText() : QString();
    s.LNgrub = CSE1_->value();
    s.PKonoff = CBP_->isChecked();
    s.PKgrub = CSE2_->value();
    s.TLOkolor = colourOf(PKT_);
    s.OTHkolor = colourOf(OTH_);
    s.SkalaY = CBY_->isChecked();
    // The checks just passed, so the results of these parses are not tested again. After the swap
    // in OSY_max_min_exit, SkalaYmax is not below SkalaYmin.
    GraphSettings::parseFloat(EYmax_->text(), s.SkalaYmax);
    GraphSettings::parseFloat(EYmin_->text(), s.SkalaYmin);
    s.Ekrany = CBpodziel_->isChecked();
    s.PKTekran = Eilepunkt_->text().trimmed().toInt();
    s.LNprzerwy = CBprzerwy_->isChecked();
    // The configuration file is read fresh, and only this section's keys are written before the
    // save.
    IniFile ini(ProgramFolder::configFile());
    s.write(ini, section_);
    QString why;
    if (!ini.save(&why)) {
        // A failed save is only reported: the graph still receives the settings and the dialog
        // closes as accepted.
        Prompts::instance().writeFailed(this, ini.path(), why, QStringLiteral("FILE ERROR !!!"));
    }
    if (graph_) {
        // ustaw_wykres applies what setSettings has just stored, so these two calls must stay in
        // this order.
        graph_->setSettings(s);
        graph_->ustaw_wykres();
    }
    done(QDialog::Accepted);
}

}  // namespace k417
