#pragma once

#include <QString>

namespace k417 {

// Every message box, file dialog, colour dialog and input box of the program goes through
// one Prompts object, so a test can answer them.
class Prompts {
  public:
    enum class Icon { None, Information, Warning, Error, Question };

    virtual ~Prompts();
    // Shows a message box; returns the button pressed (a QMessageBox::StandardButton value).
    virtual int message(const QString& text, const QString& caption, Icon icon, int buttons) = 0;
};

}  // namespace k417
