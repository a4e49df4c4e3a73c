/*
 * Implements the Prompts interface with modal Qt dialogs: message boxes map the program's icon and
 * button values onto QMessageBox, open and save dialogs share one QFileDialog helper, and colour
 * and text input use Qt's static dialogs. Each call waits for the user and reports cancel as an
 * empty string, an invalid colour or a false ok.
 */
#include "shell/QtPrompts.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace k417 {

// Button values pass through as plain ints in both directions, so they must equal Qt's; a change
// on either side stops the build here.
static_assert(int(Prompts::Ok) == int(QMessageBox::Ok) &&
              int(Prompts::Yes) == int(QMessageBox::Yes) &&
              int(Prompts::No) == int(QMessageBox::No) &&
              int(Prompts::Abort) == int(QMessageBox::Abort) &&
              int(Prompts::Retry) == int(QMessageBox::Retry) &&
              int(Prompts::Ignore) == int(QMessageBox::Ignore) &&
              int(Prompts::Cancel) == int(QMessageBox::Cancel));

namespace {

// Error becomes Critical; None falls through to no icon.
QMessageBox::Icon toQt(Prompts::Icon icon) {
    switch (icon) {
        case Prompts::Icon::Information:
            return QMessageBox::Information;
        case Prompts::Icon::Warning:
            return QMessageBox::Warning;
        case Prompts::Icon::Error:
            return QMessageBox::Critical;
        case Prompts::Icon::Question:
            return QMessageBox::Question;
        case Prompts::Icon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

QString fileDialog(QFileDialog::AcceptMode mode, QWidget* parent, const QString& title,
                   const QString& folder, const QString& filter, const QString& suffix,
                   bool confirmOverwrite) {
    QFileDialog dialog(parent, title, folder, filter);
    dialog.setAcceptMode(mode);
    // Open accepts only an existing file and save accepts a new name; Qt appends the default
    // suffix when the typed name has none, so "report" becomes "report.txt".
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suffix);
    // The option is the inverse of the flag, so true asks before replacing an existing file.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !confirmOverwrite);
    // Cancel and an accept with nothing selected both give an empty string, which callers read as
    // cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return QString();
    }
    return dialog.selectedFiles().first();
}

}  // namespace

int QtPrompts::message(QWidget* parent, const QString& text, const QString& caption, Icon icon,
                       int buttons, int defaultButton) {
    QMessageBox box(toQt(icon),
                    caption.isEmpty() ? QApplication::applicationDisplayName() : caption, text,
                    QMessageBox::StandardButtons(buttons), parent);
    box.setDefaultButton(QMessageBox::StandardButton(defaultButton));
    // exec returns the pressed standard button, whose value equals the matching Prompts::Button.
    return box.exec();
}

QString QtPrompts::openFileName(QWidget* parent, const QString& title, const QString& folder,
                                const QString& filter, const QString& defaultSuffix) {
    return fileDialog(QFileDialog::AcceptOpen, parent, title, folder, filter, defaultSuffix, false);
}

QString QtPrompts::saveFileName(QWidget* parent, const QString& title, const QString& folder,
                                const QString& filter, const QString& defaultSuffix,
                                bool confirmOverwrite) {
    return fileDialog(QFileDialog::AcceptSave, parent, title, folder, filter, defaultSuffix,
                      confirmOverwrite);
}

QColor QtPrompts::colour(QWidget* parent, const QColor& initial) {
    return QColorDialog::getColor(initial, parent);
}

QString QtPrompts::input(QWidget* parent, const QString& caption, const QString& prompt,
                         const QString& initial, bool* ok) {
    return QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, initial, ok);
}

}  // namespace k417
