#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QPointer>
#include <QProgressBar>

#include "shell/Progress.h"

namespace k417 {

class StatusBar;

// Progress of a view's long work: the gauge and panel 1 of the view's status bar, whose
// colour follows the tone. The window repaints at most every ~30 ms; user input waits
// until the work is done, so nothing can pull the open file away from under it.
class ViewProgress : public Progress {
  public:
    ViewProgress(QProgressBar* gauge, StatusBar* status);

    void setRange(qint64 maximum) override;
    void setValue(qint64 value) override;
    void setStatus(const QString& text, Tone tone) override;
    void pump() override;

    static QColor colorOf(Tone tone);

  private:
    void showValue();

    // A view closed while its work waits takes its gauge and status along: then nothing shows.
    QPointer<QProgressBar> gauge_;
    QPointer<StatusBar> status_;
    qint64 maximum_ = -1;  // no range set: the gauge is left as it is
    qint64 value_ = 0;
    int scale_ = 1;  // the gauge counts in units of scale_ so large counts fit an int
    QElapsedTimer sincePump_;
};

}  // namespace k417
