#pragma once

#include "archive/LogInfoView.h"

namespace k417 {

class CLSplikzdarz;

// Information view of the event log.
class TFRMplikzdarzinfo : public LogInfoView {
    Q_OBJECT
  public:
    explicit TFRMplikzdarzinfo(CLSplikzdarz& file, QWidget* parent = nullptr);
    // The view's texts, also those of its print.
    static Texts texts();
};

}  // namespace k417
