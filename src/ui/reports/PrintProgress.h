#pragma once

#include <QElapsedTimer>
#include <QPointer>

#include "shell/Progress.h"

class QLabel;
class QProgressBar;

namespace k417 {

// Progress of printing in the preview: pages done of all on a gauge and a label, the window
// repainted and its Cancel button heard between pages.
class PrintProgress : public Progress {
  public:
    PrintProgress(QProgressBar* gauge, QLabel* label);

    void setRange(qint64 maximum) override;
    void setValue(qint64 value) override;
    void pump() override;
    bool stopRequested() const override { return stop_; }
    void stop() { stop_ = true; }

    // "Printing page 12 from 340"
    static QString text(qint64 page, qint64 pages);

  private:
    void show();

    QPointer<QProgressBar> gauge_;
    QPointer<QLabel> label_;
    qint64 maximum_ = 0;
    qint64 value_ = 0;
    bool stop_ = false;
    QElapsedTimer sincePump_;
};

}  // namespace k417
