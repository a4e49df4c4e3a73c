#pragma once

#include <QColor>
#include <QString>

class QWidget;

namespace k417 {

// Every message box, file dialog, colour dialog and input box of the program goes through
// the installed Prompts, so a test can answer them.
class Prompts {
  public:
    enum class Icon { None, Information, Warning, Error, Question };
    // Message box buttons, combined with "|"; the values are those of the Qt buttons.
    enum Button : int {
        NoButton = 0,
        Ok = 0x00000400,
        Yes = 0x00004000,
        No = 0x00010000,
        Abort = 0x00040000,
        Retry = 0x00080000,
        Ignore = 0x00100000,
        Cancel = 0x00400000,
    };

    virtual ~Prompts();

    // A message box; returns the button pressed.
    virtual int message(QWidget* parent, const QString& text, const QString& caption, Icon icon,
                        int buttons, int defaultButton) = 0;
    // An open-file dialog; empty when cancelled. filter is in Qt form ("Text files (*.txt)").
    virtual QString openFileName(QWidget* parent, const QString& title, const QString& folder,
                                 const QString& filter, const QString& defaultSuffix) = 0;
    // A save-file dialog; empty when cancelled.
    virtual QString saveFileName(QWidget* parent, const QString& title, const QString& folder,
                                 const QString& filter, const QString& defaultSuffix,
                                 bool confirmOverwrite) = 0;

    // A colour dialog starting at initial; an invalid colour when cancelled.
    virtual QColor colour(QWidget* parent, const QColor& initial) = 0;

    // An input box; ok false (and an empty text) when cancelled.
    virtual QString input(QWidget* parent, const QString& caption, const QString& prompt,
                          const QString& initial, bool* ok) = 0;

    // The plain message box without caption and with an OK button.
    int plain(QWidget* parent, const QString& text);
    // "Data cannot be written to file:" with the file's name and the system's reason.
    void writeFailed(QWidget* parent, const QString& path, const QString& reason,
                     const QString& caption);

    static Prompts& instance();
    static void install(Prompts* prompts);
    // False where nothing can ask (drawing without a screen for the command line).
    static bool isInstalled();
};

}  // namespace k417
