#pragma once

#include "archive/LogInfoView.h"

namespace k417 {

class CLSplikczynn;

// Information view of the authorization log.
class TFRMplikczynninfo : public LogInfoView {
    Q_OBJECT
  public:
    explicit TFRMplikczynninfo(CLSplikczynn& file, QWidget* parent = nullptr);
    // The view's texts, also those of its print.
    static Texts texts();
};

}  // namespace k417
