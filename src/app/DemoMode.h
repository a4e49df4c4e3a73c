#pragma once

#include <QString>
#include <memory>

class QProcess;

namespace k417 {

// "k417rp --demo": sample files of all four kinds in the program folder, the device
// simulator beside the program listening on loopback, ADMIN's transmission settings for its
// address 03, and the pictures of the plant it measures. The simulator ends with the program.
class DemoMode {
  public:
    DemoMode();
    ~DemoMode();
    DemoMode(const DemoMode&) = delete;
    DemoMode& operator=(const DemoMode&) = delete;

    // False with the reason when a step failed; nothing is left running then.
    bool start(const QString& home, QString& error);
    // What was set up, for the terminal.
    QString summary() const;

    static QString address() { return QStringLiteral("03"); }

  private:
    bool startSimulator(const QString& samples, const QString& log, QString& error);
    bool configure(QString& error);

    std::unique_ptr<QProcess> sim_;
    QString home_;
    int port_ = 0;
};

}  // namespace k417
