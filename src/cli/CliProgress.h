#pragma once

#include <QElapsedTimer>

#include "shell/Progress.h"

namespace k417 {

// A progress line on stderr, drawn only when stderr is a terminal.
class CliProgress : public Progress {
  public:
    CliProgress();
    ~CliProgress() override;
    void setRange(qint64 maximum) override { maximum_ = maximum; }
    void setValue(qint64 value) override;
    void setStatus(const QString& text, Tone tone) override;
    // Ctrl-C stops a device read as the Stop button does (before its next request).
    static void stopOnInterrupt();
    bool stopRequested() const override;

  private:
    void draw();

    bool terminal_;
    bool drawn_ = false;
    qint64 maximum_ = 0;
    qint64 value_ = 0;
    QString status_;
    QElapsedTimer lastDraw_;
};

}  // namespace k417
