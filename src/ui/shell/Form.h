#pragma once

#include <QString>

class QGridLayout;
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
