/*
 * Builds a row of sunken label panels named after the bar (name_0, name_1, and so on); the
 * background colour is kept in color_ and shown through the Window role of the auto-filled widget,
 * and setPanelText widens a fixed panel for longer text.
 */
#include "shell/StatusBar.h"

#include <QPalette>

#include <QHBoxLayout>
#include <QLabel>

namespace k417 {

StatusBar::StatusBar(const QString& name, const QList<int>& widths, QWidget* parent)
    : QWidget(parent) {
    setObjectName(name);
    setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->setSpacing(2);
    for (int i = 0; i < widths.size(); ++i) {
        auto* label = new QLabel(this);
        label->setObjectName(name + QStringLiteral("_%1").arg(i));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setMinimumHeight(label->fontMetrics().height() + 6);
        // A width of 0 or less gives the panel stretch 1, so it takes the room the fixed panels
        // leave.
        if (widths[i] > 0) {
            label->setFixedWidth(widths[i]);
            layout->addWidget(label);
        } else {
            layout->addWidget(label, 1);
        }
        panels_.append(label);
    }
    color_ = palette().color(QPalette::Button);
}

QString StatusBar::panelText(int panel) const {
    // An index out of range finds no label and gives an empty text.
    return panels_.value(panel) ? panels_[panel]->text() : QString();
}

void StatusBar::setPanelText(int panel, const QString& text) {
    QLabel* label = panels_.value(panel);
    if (!label) {
        return;
    }
    label->setText(text);
    // A fixed panel grows when its text would not fit in the screen's font.
    if (label->minimumWidth() == label->maximumWidth()) {
        // Example: a 200 px text in a frame 1 px wide needs 200+2+8 = 210, so a 130 px panel is
        // fixed at 210; the panel never shrinks below its current fixed width.
        const int needed =
            label->fontMetrics().horizontalAdvance(text) + 2 * label->frameWidth() + 8;
        if (needed > label->width() || needed > label->minimumWidth()) {
            label->setFixedWidth(qMax(label->minimumWidth(), needed));
        }
    }
}

void StatusBar::clearStep() {
    setPanelText(1, QString());
    // QPalette() is the application's default palette, so the idle colour never comes from this
    // bar's palette.
    setColor(QPalette().color(QPalette::Button));
}

void StatusBar::setColor(const QColor& color) {
    color_ = color;
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
}

}  // namespace k417
