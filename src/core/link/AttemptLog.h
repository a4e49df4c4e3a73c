#pragma once

#include <QString>

namespace k417 {

class RSN485;

// The three attempts per step of the multi-step reads: each failed attempt adds a line
// "N. reason" to the log; the read ends after the third, or at once when the TCP connection
// has broken.
class AttemptLog {
  public:
    explicit AttemptLog(RSN485& link) : link_(link) {}

    // Before each step: two more attempts after the first.
    void startStep();
    // After a failed attempt; true when the step is to be sent again.
    bool failed(const QString& reason);
    // After a successful step the log is emptied.
    void succeeded() { text_.clear(); }
    const QString& text() const { return text_; }

    static QString terminatedStatus() {
        return QStringLiteral("Communication terminated - transmitted data errors.");
    }
    static QString caption() { return QStringLiteral("TRANSMITTED DATA ERRORS !!!"); }

  private:
    RSN485& link_;
    QString text_;
};

}  // namespace k417
