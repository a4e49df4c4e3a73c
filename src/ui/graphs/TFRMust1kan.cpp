/*
 * Builds one row of the values' settings list: a check box seeded from the value's shown flag, a
 * clickable colour swatch and the caption. The row keeps its own copy of the colour in colour_,
 * and setColour paints it into the swatch's window palette. A mouse release on the swatch is
 * caught by the row's event filter, which opens the colour prompt and, on a valid choice, stores
 * and paints the new colour. The caller reads the outcome back through shown() and colour().
 */
#include "graphs/TFRMust1kan.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

#include "graphs/WindowsColour.h"
#include "shell/Form.h"
#include "shell/Prompts.h"

namespace k417 {

TFRMust1kan::TFRMust1kan(const KanWyk& value, int position, QWidget* parent)
    : QFrame(parent), colour_(value.kolor) {
    // The position keeps each row's object name distinct, e.g. position 3 gives "FRMust1kan3"; the
    // child widgets carry the same names in every row.
    setObjectName(QStringLiteral("FRMust1kan%1").arg(position));
    setFixedHeight(22);
    setMinimumWidth(522);
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(20, 0, 4, 0);
    KANonoff_ = new QCheckBox(this);
    KANonoff_->setObjectName(QStringLiteral("KANonoff"));
    KANonoff_->setChecked(value.onoff);
    h->addWidget(KANonoff_);
    h->addSpacing(40);
    KANkolor_ = Form::label(this, QString(), QStringLiteral("KANkolor"));
    KANkolor_->setFixedSize(60, 16);
    // Without an auto-filled background, the Window colour that setColour puts in the palette
    // would not be painted.
    KANkolor_->setAutoFillBackground(true);
    KANkolor_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    KANkolor_->setCursor(Qt::PointingHandCursor);
    KANkolor_->installEventFilter(this);
    h->addWidget(KANkolor_);
    h->addSpacing(20);
    h->addWidget(Form::label(this, value.opis, QStringLiteral("KANopis")), 1);
    setColour(colour_);
}

bool TFRMust1kan::shown() const {
    return KANonoff_->isChecked();
}

void TFRMust1kan::setColour(quint32 colour) {
    colour_ = colour;
    QPalette p = KANkolor_->palette();
    p.setColor(QPalette::Window, WindowsColour::toColor(colour));
    KANkolor_->setPalette(p);
}

void TFRMust1kan::KANkolorClick() {
    // A cancelled prompt gives an invalid colour, and the row then keeps its old one.
    const QColor chosen = Prompts::instance().colour(this, WindowsColour::toColor(colour_));
    if (chosen.isValid()) {
        setColour(WindowsColour::fromColor(chosen));
    }
}

bool TFRMust1kan::eventFilter(QObject* watched, QEvent* event) {
    if (watched == KANkolor_ && event->type() == QEvent::MouseButtonRelease) {
        KANkolorClick();
        // Returning true consumes the release, so the label does nothing more with it.
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

}  // namespace k417
