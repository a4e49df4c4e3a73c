#pragma once

#include <QApplication>
#include <exception>

namespace k417 {

// The desktop program's application object: an exception that escapes the handling of a
// user action is shown in a message box and the program goes on, instead of ending it.
class ShellApplication : public QApplication {
    Q_OBJECT
  public:
    ShellApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    bool notify(QObject* receiver, QEvent* event) override;
    // The message box of an exception (also used when start-up fails).
    static void showException(const std::exception_ptr& error);
    static QString caption() { return QStringLiteral("K417-RP"); }
};

}  // namespace k417
