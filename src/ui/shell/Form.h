#pragma once

#include <QString>

class QAction;
class QGridLayout;
class QKeySequence;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace k417 {

// Builders for the controls every view uses, named as the program names them.
class Form {
  public:
    static QLabel* label(QWidget* parent, const QString& text, const QString& name = QString(),
                         bool bold = false);
    // A key of the owner's with no control of its own (F1, F10, Ctrl+S in a view); the caller
    // connects what it does.
    static QAction* key(QWidget* owner, const QString& name, const QKeySequence& key,
                        Qt::ShortcutContext context);
    // A bold red line: something about a file the user must not miss.
    static QLabel* warning(QWidget* parent, const QString& text, const QString& name);
    // A read-only edit box outside the tab order.
    static QLineEdit* field(QWidget* parent, const QString& name);
    // A caption and its read-only field on one row of a grid.
    static QLineEdit* row(QGridLayout* grid, int row, const QString& caption, const QString& name,
                          const QString& value);
    static QPlainTextEdit* memo(QWidget* parent, const QString& text);
    static QPushButton* button(QWidget* parent, const QString& text, const QString& name);
};

}  // namespace k417
