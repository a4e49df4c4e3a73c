#pragma once

#include "archive/LogInfoView.h"

namespace k417 {

class CLSplikczynn;

// Information view of the authorization log.
class TFRMplikczynninfo : public LogInfoView {
    Q_OBJECT
  public:
    explicit TFRMplikczynninfo(CLSplikczynn& file, QWidget* parent = nullptr);
};

}  // namespace k417
