/*
 * Builds a panel that writes the records in which a chosen value lies below, between, outside or
 * above its borders. The mode is fixed by the menu item. The constructor makes one check box per
 * value name of the open file and, as the mode needs, a lower and an upper border edit. These are
 * kept in boxes_, lower_ and upper_ under the same index, and the edits are enabled only while
 * their box is checked. eventFilter blocks disallowed keys and checks a border when it loses
 * focus. BstartClick collects the checked rows, checks every enabled border, rejects inverted
 * pairs, and passes the choices to ValueSelection::run.
 */
#include "selection/TFRMsortwartosci.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include "archive/CLSplik.h"
#include "archive/CLSpliksumsred.h"
#include "selection/ModePicture.h"
#include "selection/SelectionFrame.h"
#include "shell/Cp1250.h"
#include "shell/Form.h"
#include "shell/OpenFileHost.h"
#include "shell/Prompts.h"
#include "shell/ViewProgress.h"

namespace k417 {

namespace {

// The four texts are indexed by int(mode), so their order must follow the enumerator values of
// ValueSelection::Mode.
QString titleOf(ValueSelection::Mode mode, bool hourly) {
    static const char* const what[] = {"value less than MIN", "value between MIN and MAX",
                                       "value less than MIN or greater than MAX",
                                       "value greater than MAX"};
    return QStringLiteral("Data selection / data records with %1 for selected %2")
        .arg(QLatin1String(what[int(mode)]),
             hourly ? QStringLiteral("totalisers, min, average, max or time value")
                    : QStringLiteral("process value"));
}

// The captions of the choices of the open file.
QStringList choiceCaptions(const ArchiveFile* file) {
    // With no open file there are no rows, so Start can only report that nothing was chosen.
    return file ? file->valueNames() : QStringList();
}

}  // namespace

TFRMsortwartosci::TFRMsortwartosci(OpenFileHost& host, const QString& item, QWidget* parent)
    : SelectionPanel(host, QStringLiteral("FRMsortwartosci"), QString(),
                     QStringLiteral(" Operation status "), parent) {
    // mode_ is set first because the title, the picture, the headings and the edits below all
    // depend on it.
    ValueSelection::modeFromItem(item, mode_);
    const ArchiveFile* file = host.openFile();
    const bool hourly = file && file->kind() == FileKind::Hourly;
    title_->setText(titleOf(mode_, hourly));

    auto* top = new QHBoxLayout;
    top->addWidget(Form::label(this,
                               hourly ? QStringLiteral("Select archived totalisers or data "
                                                       "values (min, average, max):")
                                      : QStringLiteral("Select archived process value:"),
                               QStringLiteral("LWo")),
                   1, Qt::AlignBottom);
    auto* picture = new ModePicture(mode_, this);
    // The picture is named "I" plus the item without its first character; for example, item "Xab"
    // gives "Iab".
    picture->setObjectName(QStringLiteral("I") + item.mid(1));
    top->addWidget(picture);
    body()->addLayout(top);

    auto* headings = new QWidget(this);
    headings->setFixedHeight(20);
    // The x positions 298 and 536 match the left edges of the border edits, so each heading sits
    // over its column.
    if (ValueSelection::hasLower(mode_)) {
        Form::label(headings, QStringLiteral("lower boundary value (MIN)"))->move(298, 0);
    }
    if (ValueSelection::hasUpper(mode_)) {
        Form::label(headings, QStringLiteral("upper boundary value (MAX)"))->move(536, 0);
    }
    body()->addWidget(headings);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("SCBX"));
    auto* box = new QWidget(scroll);
    const QStringList captions = choiceCaptions(file);
    // Hourly files allow 12 characters per border and other files allow 7.
    const int maxLength = hourly ? 12 : 7;
    for (int i = 0; i < captions.size(); ++i) {
        auto* check = new QCheckBox(captions[i], box);
        check->setObjectName(QStringLiteral("CBK%1").arg(i));
        // Rows are 24 pixels apart; row 3 puts its box at y 76 and its edits at y 74.
        check->setGeometry(5, 24 * i + 4, 276, 20);
        // i is captured by value, so each box toggles only its own row.
        connect(check, &QCheckBox::clicked, this, [this, i] { CBK_wybor(i); });
        boxes_ << check;
        auto makeEdit = [&](const QString& name, int left) {
            auto* e = new QLineEdit(box);
            e->setObjectName(name);
            e->setGeometry(left, 24 * i + 2, 121, 22);
            e->setMaxLength(maxLength);
            e->installEventFilter(this);
            setEnabledLook(e, false);
            return e;
        };
        // Both lists gain an entry for every row, null where the mode has no such border, so all
        // three lists share their indexes.
        lower_ << (ValueSelection::hasLower(mode_) ? makeEdit(QStringLiteral("EKM%1").arg(i), 298)
                                                   : nullptr);
        upper_ << (ValueSelection::hasUpper(mode_) ? makeEdit(QStringLiteral("EKX%1").arg(i), 536)
                                                   : nullptr);
    }
    box->setMinimumSize(670, 24 * static_cast<int>(captions.size()) + 8);
    scroll->setWidget(box);
    // Grows with the rows but stops at 300: 10 rows give 252, while 30 rows would give 732 and are
    // held at 300.
    scroll->setMinimumHeight(qMin(24 * static_cast<int>(captions.size()) + 12, 300));
    body()->addWidget(scroll, 1);

    auto* found = new QHBoxLayout;
    found->addWidget(Form::label(this, QStringLiteral("Number of found records:")));
    LWprz_ = Form::label(this, QStringLiteral("0"), QStringLiteral("LWprz"), true);
    found->addWidget(LWprz_);
    found->addStretch(1);
    body()->addLayout(found);
}

void TFRMsortwartosci::paint(QLineEdit* edit, const QColor& color) {
    QPalette p = edit->palette();
    p.setColor(QPalette::Base, color);
    edit->setPalette(p);
}

void TFRMsortwartosci::setEnabledLook(QLineEdit* edit, bool enabled) {
    edit->setEnabled(enabled);
    // An enabled edit takes the palette's Base colour and a disabled one the Button colour.
    paint(edit, enabled ? QPalette().color(QPalette::Base) : QPalette().color(QPalette::Button));
}

void TFRMsortwartosci::CBK_wybor(int index) {
    const bool on = boxes_[index]->isChecked();
    // Null entries belong to borders the mode lacks and are skipped.
    for (QLineEdit* e : {lower_[index], upper_[index]}) {
        if (e) {
            setEnabledLook(e, on);
        }
    }
}

// Returns true to let the key through. A sign is accepted only when the text has none, so "-3"
// refuses both '+' and '-'. Comma and dot count as one separator, so "1,5" refuses '.'.
bool TFRMsortwartosci::SEL_blok_klaw(QLineEdit* edit, const QString& typed) const {
    if (typed.size() != 1) {
        return true;  // editing keys (backspace, arrows) pass
    }
    const QChar c = typed[0];
    const QString text = edit->text();
    if (c.isDigit()) {
        return true;
    }
    if (c == '+' || c == '-') {
        return !text.contains('+') && !text.contains('-');
    }
    if (c == ',' || c == '.') {
        return !text.contains(',') && !text.contains('.');
    }
    return false;
}

bool TFRMsortwartosci::SEL_test_liczb(QLineEdit* edit) {
    double v = 0;
    const bool ok = ValueSelection::parseBorder(edit->text(), v);
    // A failed check paints the edit yellow but leaves it enabled and keeps its text.
    paint(edit, ok ? QPalette().color(QPalette::Base) : QColor(Qt::yellow));
    return ok;
}

bool TFRMsortwartosci::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Only printable key texts are filtered, and returning true swallows the key; keys with
        // empty text reach the edit unchanged.
        if (!key->text().isEmpty() && key->text()[0].isPrint() &&
            !SEL_blok_klaw(edit, key->text())) {
            return true;
        }
    } else if (edit && event->type() == QEvent::FocusOut && edit->isEnabled()) {
        SEL_test_liczb(edit);
    }
    return SelectionPanel::eventFilter(watched, event);
}

void TFRMsortwartosci::BstartClick() {
    LWprz_->setText(QStringLiteral("0"));
    QList<ValueSelection::Choice> choices;
    for (int i = 0; i < boxes_.size(); ++i) {
        if (boxes_[i]->isChecked()) {
            // min and max start at 0 and are filled from the edits below.
            choices.append({i, 0, 0});
        }
    }
    if (choices.isEmpty()) {
        Prompts::instance().plain(this, ValueSelection::noChoiceMessage());
        return;
    }
    bool bordersOk = true;
    for (int i = 0; i < boxes_.size(); ++i) {
        for (QLineEdit* e : {lower_[i], upper_[i]}) {
            if (e && e->isEnabled()) {
                // The call comes before the &&, so every enabled edit is checked and painted even
                // after the first failure.
                bordersOk = SEL_test_liczb(e) && bordersOk;
            }
        }
    }
    if (!bordersOk) {
        Prompts::instance().plain(this, ValueSelection::wrongBordersMessage());
        return;
    }
    bool inverted = false;
    for (ValueSelection::Choice& c : choices) {
        double v = 0;
        if (lower_[c.index] && ValueSelection::parseBorder(lower_[c.index]->text(), v)) {
            c.min = v;
        }
        if (upper_[c.index] && ValueSelection::parseBorder(upper_[c.index]->text(), v)) {
            c.max = v;
        }
        // Every inverted choice is marked yellow before the single message, so all of them show at
        // once.
        if (ValueSelection::inverted(mode_, c)) {
            paint(lower_[c.index], Qt::yellow);
            paint(upper_[c.index], Qt::yellow);
            inverted = true;
        }
    }
    if (inverted) {
        Prompts::instance().plain(this, ValueSelection::invertedBordersMessage());
        return;
    }
    // Unlike the time sort, this run hands LWprz_ over as the count label.
    runSelection(
        true, false,
        [&](const SelectionSource& source, const QString& target, Progress& progress) {
            return ValueSelection::run(source, mode_, choices, target, progress);
        },
        LWprz_, ValueSelection::corruptedMessage(), ValueSelection::corruptedCaption(),
        SelectionFrame::nothingFoundMessage(), QStringLiteral("WARNING !!!"));
}

}  // namespace k417
