#pragma once

#include "archive/LogInfoView.h"

namespace k417 {

class CLSplikzdarz;

// Information view of the event log.
class TFRMplikzdarzinfo : public LogInfoView {
    Q_OBJECT
  public:
    explicit TFRMplikzdarzinfo(CLSplikzdarz& file, QWidget* parent = nullptr);
};

}  // namespace k417
