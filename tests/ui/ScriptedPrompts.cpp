/*
 * Implements the scripted prompts. Each prompt method packs its arguments into a Call, and take()
 * records it, then hands back the front answer if its type matches what the prompt expects.
 * Answers are used strictly in the order they were appended, so a test must queue them in the
 * order the code under test asks. A missing or wrongly typed answer fails the test, and the prompt
 * then returns its cancelled value.
 */
#include "ScriptedPrompts.h"

#include <QTest>

namespace k417::test {

// The call is recorded before the check, so a failing prompt still shows in calls and last(). Only
// the front answer is looked at. A queued file path ahead of a message makes the message fail
// rather than skip ahead. On failure the queue is left as it was.
QVariant ScriptedPrompts::take(const Call& call, QMetaType::Type type) {
    calls.append(call);
    if (answers_.isEmpty() || answers_.first().typeId() != type) {
        QTest::qFail(qPrintable(QStringLiteral("unexpected %1 prompt: \"%2\" (%3)")
                                    .arg(call.kind, call.text, call.caption)),
                     __FILE__, __LINE__);
        return QVariant();
    }
    return answers_.takeFirst();
}

int ScriptedPrompts::message(QWidget*, const QString& text, const QString& caption, Icon icon,
                             int buttons, int defaultButton) {
    // Runs before the answer is taken, so the hook sees the state the code is in at the moment the
    // box would show.
    if (whileAsked) {
        whileAsked();
    }
    const QVariant v = take({QStringLiteral("message"), text, caption, icon, buttons, defaultButton,
                             QString(), QString()},
                            QMetaType::Int);
    // An invalid QVariant comes only from a failed take(), and it is treated as the user
    // cancelling.
    return v.isValid() ? v.toInt() : Prompts::Cancel;
}

QString ScriptedPrompts::openFileName(QWidget*, const QString& title, const QString& folder,
                                      const QString& filter, const QString&) {
    // A failed take() gives an invalid QVariant whose toString() is empty. That looks the same as
    // answerFile(QString()), a cancelled dialog.
    return take({QStringLiteral("open"), title, QString(), Icon::None, 0, 0, filter, folder},
                QMetaType::QString)
        .toString();
}

QString ScriptedPrompts::saveFileName(QWidget*, const QString& title, const QString& folder,
                                      const QString& filter, const QString&, bool) {
    return take({QStringLiteral("save"), title, QString(), Icon::None, 0, 0, filter, folder},
                QMetaType::QString)
        .toString();
}

QColor ScriptedPrompts::colour(QWidget*, const QColor& initial) {
    // The initial colour is recorded by its name() in the text field.
    const QVariant v = take({QStringLiteral("colour"), initial.name(), QString(), Icon::None, 0, 0,
                             QString(), QString()},
                            QMetaType::QColor);
    return v.isValid() ? v.value<QColor>() : QColor();
}

QString ScriptedPrompts::input(QWidget*, const QString& caption, const QString& prompt,
                               const QString&, bool* ok) {
    // answerInput stores a one-item list for OK and an empty list for cancel. The list type keeps
    // an input answer from being taken by a file prompt.
    const QStringList v =
        take({QStringLiteral("input"), prompt, caption, Icon::None, 0, 0, QString(), QString()},
             QMetaType::QStringList)
            .toStringList();
    if (ok) {
        *ok = !v.isEmpty();
    }
    // value(0) gives an empty string for the empty, cancelled list.
    return v.value(0);
}

}  // namespace k417::test
