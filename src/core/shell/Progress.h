#pragma once

#include <QString>

namespace k417 {

// What a long operation reports. The desktop program draws a gauge and a coloured status
// and lets the window breathe in pump(); the command line draws a progress line on a
// terminal. Core calls pump() between blocks of work, never per record.
class Progress {
  public:
    enum class Tone { Idle, Working, Done, Failed };

    virtual ~Progress() = default;
    virtual void setRange(qint64 maximum) { (void)maximum; }
    virtual void setValue(qint64 value) { (void)value; }
    virtual void setStatus(const QString& text, Tone tone) {
        (void)text;
        (void)tone;
    }
    virtual void pump() {}
    virtual bool stopRequested() const { return false; }
};

}  // namespace k417
