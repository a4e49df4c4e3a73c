/*
 * Catches any exception thrown while Qt delivers an event, shows it in an error box through the
 * installed Prompts, and returns false for that event so the event loop carries on.
 */
#include "shell/ShellApplication.h"

#include <new>

#include "shell/Prompts.h"

namespace k417 {

bool ShellApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showException(std::current_exception());
    }
    return false;
}

void ShellApplication::showException(const std::exception_ptr& error) {
    QString text;
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        text = QStringLiteral("Out of memory.");
    } catch (const std::exception& e) {
        text = QString::fromLocal8Bit(e.what());
    } catch (...) {
        text = QStringLiteral("Unknown exception.");
    }
    Prompts::instance().message(nullptr, text, caption(), Prompts::Icon::Error, Prompts::Ok,
                                Prompts::Ok);
}

}  // namespace k417
