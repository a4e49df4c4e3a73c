#pragma once

#include <QWidget>
#include <functional>

#include "selection/SelectionResult.h"
#include "selection/SelectionSource.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace k417 {

class OpenFileHost;
class StatusBar;

// The frame of every selection panel: a title, the panel's own controls, EXECUTE, the gauge
// and the status bar; the save dialog and the messages that end a run.
class SelectionPanel : public QWidget {
    Q_OBJECT
  public:
    SelectionPanel(OpenFileHost& host, const QString& formName, const QString& title,
                   const QString& statusPanel0, QWidget* parent = nullptr);

    virtual void BstartClick() = 0;

    // What the status adds after a selection was written: where it went, how many records,
    // and that it is now the open file.
    static QString writtenText(const QString& target, qint64 records);

  protected:
    // The panel's own controls go here, between the title and EXECUTE.
    QVBoxLayout* body() const { return body_; }
    // The open archive as a source; false (with the message shown) when there is none, it
    // is not of an allowed kind, or (emptyRefused) it has no records. The functions that
    // search for records let an empty archive run into their own "nothing found" message.
    bool source(SelectionSource& out, bool hourlyAllowed, bool emptyRefused);
    // The save dialog; empty when cancelled.
    QString chooseOutput();
    using Work = std::function<SelectionResult(const SelectionSource&, const QString& target,
                                               class Progress&)>;
    // The open archive, the save dialog, the work with the gauge and status, the count of
    // written records in count (if given) and the messages of how it ended.
    void runSelection(bool hourlyAllowed, bool emptyRefused, const Work& work, QLabel* count,
                      const QString& corruptedMessage, const QString& corruptedCaption,
                      const QString& nothingMessage, const QString& nothingCaption);
    // The messages of a finished run; replaces the open file after a write.
    void report(const SelectionResult& result, const QString& target,
                const QString& corruptedMessage, const QString& corruptedCaption,
                const QString& nothingMessage, const QString& nothingCaption);
    void message(const QString& text, const QString& caption, int icon);

    OpenFileHost& host_;
    QLabel* title_;
    QProgressBar* CG1_;
    StatusBar* SBfunkcje_;

  private:
    QVBoxLayout* body_;
};

}  // namespace k417
