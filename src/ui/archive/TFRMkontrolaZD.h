#pragma once

#include "archive/CheckView.h"

namespace k417 {

class CLSplikzdarz;

// Check view of the event log.
class TFRMkontrolaZD : public CheckView {
    Q_OBJECT
  public:
    explicit TFRMkontrolaZD(CLSplikzdarz& file, QWidget* parent = nullptr);
};

}  // namespace k417
