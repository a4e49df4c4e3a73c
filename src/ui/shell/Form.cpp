/*
 * Static builders for the controls the views share: each creates its widget under the given
 * parent, applies the object name and the read-only, font or palette settings of its kind, and
 * returns it for the caller to place; row() combines label() and field() into one grid row.
 */
#include "shell/Form.h"

#include <QAction>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace k417 {

QLabel* Form::label(QWidget* parent, const QString& text, const QString& name, bool bold) {
    auto* l = new QLabel(text, parent);
    if (!name.isEmpty()) {
        l->setObjectName(name);
    }
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

QAction* Form::key(QWidget* owner, const QString& name, const QKeySequence& key,
                   Qt::ShortcutContext context) {
    auto* action = new QAction(owner);
    action->setObjectName(name);
    action->setShortcut(key);
    action->setShortcutContext(context);
    // An action only fires its shortcut while it belongs to a widget, so adding it to the owner
    // makes the key work in the given context with no menu entry or button.
    owner->addAction(action);
    return action;
}

QLabel* Form::warning(QWidget* parent, const QString& text, const QString& name) {
    QLabel* l = label(parent, text, name, true);
    l->setWordWrap(true);
    QPalette red = l->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    l->setPalette(red);
    return l;
}

QLineEdit* Form::field(QWidget* parent, const QString& name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

QLineEdit* Form::row(QGridLayout* grid, int row, const QString& caption, const QString& name,
                     const QString& value) {
    // The caption and field are parented to the grid's widget, so the grid must already be
    // installed on one.
    QWidget* parent = grid->parentWidget();
    grid->addWidget(label(parent, caption), row, 0);
    QLineEdit* e = field(parent, name);
    e->setText(value);
    // Cursor position 0 shows the start of a value longer than the box.
    e->setCursorPosition(0);
    grid->addWidget(e, row, 1);
    return e;
}

QPlainTextEdit* Form::memo(QWidget* parent, const QString& text) {
    auto* m = new QPlainTextEdit(text, parent);
    m->setReadOnly(true);
    m->setFocusPolicy(Qt::NoFocus);
    m->setFrameStyle(QFrame::NoFrame);
    QPalette p = m->palette();
    // The base takes the window colour, so the read-only text reads like part of the form rather
    // than an edit box.
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    m->setPalette(p);
    return m;
}

QPushButton* Form::button(QWidget* parent, const QString& text, const QString& name) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

}  // namespace k417
