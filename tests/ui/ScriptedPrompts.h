#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

#include "shell/Prompts.h"

namespace k417::test {

// Answers the program's prompts from a prepared script and records every call. A prompt
// with no answer prepared fails the running test.
class ScriptedPrompts : public Prompts {
  public:
    struct Call {
        QString kind;  // "message", "open", "save", "colour", "input"
        QString text;  // message text, or dialog title
        QString caption;
        Icon icon = Icon::None;
        int buttons = 0;
        int defaultButton = 0;
        QString filter;
        QString folder;  // where a file dialog starts
    };

    ScriptedPrompts() { install(this); }

    void answerMessage(int button) { answers_.append(button); }
    // Called as each message box would show, before it is answered: what the user sees then.
    std::function<void()> whileAsked;
    void answerFile(const QString& path) { answers_.append(path); }
    void answerColour(const QColor& colour) { answers_.append(colour); }
    // An input box: the text typed and OK, or cancelled.
    void answerInput(const QString& text, bool ok = true) {
        answers_.append(ok ? QStringList{text} : QStringList{});
    }
    bool allAnswered() const { return answers_.isEmpty(); }
    const Call& last() const { return calls.last(); }

    int message(QWidget*, const QString& text, const QString& caption, Icon icon, int buttons,
                int defaultButton) override;
    QString openFileName(QWidget*, const QString& title, const QString& folder,
                         const QString& filter, const QString& suffix) override;
    QString saveFileName(QWidget*, const QString& title, const QString& folder,
                         const QString& filter, const QString& suffix,
                         bool confirmOverwrite) override;
    QColor colour(QWidget*, const QColor& initial) override;
    QString input(QWidget*, const QString& caption, const QString& prompt, const QString& initial,
                  bool* ok) override;

    QList<Call> calls;

  private:
    QVariant take(const Call& call, QMetaType::Type type);
    QList<QVariant> answers_;
};

}  // namespace k417::test
