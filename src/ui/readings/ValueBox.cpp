/*
 * Builds the draggable value box of one element: a raised frame at the element's left/top that
 * holds a bold 8-point caption label over a read-only, unfocusable value edit. setValue shades the
 * edit by the value's text in the same way the reading tables shade their value column, and
 * setDragged recolours the frame while VisualPages moves it.
 */
#include "readings/ValueBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "readings/KN_WZ.h"
#include "readings/ReadingValue.h"

namespace k417 {

ValueBox::ValueBox(const KN_WZ& element, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("PNwz") + element.identifier);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setAutoFillBackground(true);
    // Auto-fill is on by now, so the window colour set here is painted.
    setDragged(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("LBwz") + element.identifier);
    QFont bold = label_->font();
    bold.setPointSize(8);
    bold.setBold(true);
    label_->setFont(bold);
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("EDwz") + element.identifier);
    edit_->setReadOnly(true);
    edit_->setFrame(false);
    edit_->setFocusPolicy(Qt::NoFocus);
    edit_->setFont(bold);
    edit_->setMinimumWidth(121);
    edit_->setFixedHeight(19);
    layout->addWidget(label_);
    layout->addWidget(edit_);
    setElement(element);
    move(element.left, element.top);
    setMinimumSize(123, 34);
    adjustSize();
}

// Only the caption changes; the box keeps its position.
void ValueBox::setElement(const KN_WZ& element) {
    label_->setText(element.label());
    adjustSize();
}

void ValueBox::setValue(const QString& value) {
    edit_->setText(value);
    QPalette p = edit_->palette();
    switch (ReadingValue::shade(value)) {
        case ReadingValue::Shade::Window:
            // Colours come from a default palette, not from the edit's own, so an earlier yellow
            // is replaced.
            p.setColor(QPalette::Base, QPalette().color(QPalette::Base));
            break;
        case ReadingValue::Shade::Face:
            p.setColor(QPalette::Base, QPalette().color(QPalette::Button));
            break;
        case ReadingValue::Shade::Yellow:
            p.setColor(QPalette::Base, Qt::yellow);
            break;
    }
    edit_->setPalette(p);
}

void ValueBox::setDragged(bool dragged) {
    QPalette p = palette();
    // When not dragged, the Base colour of a default palette is used.
    p.setColor(QPalette::Window, QPalette().color(dragged ? QPalette::Button : QPalette::Base));
    setPalette(p);
}

}  // namespace k417
