#pragma once

#include "archive/CheckView.h"

namespace k417 {

class CLSplikczynn;

// Check view of the authorization log.
class TFRMkontrolaCZ : public CheckView {
    Q_OBJECT
  public:
    explicit TFRMkontrolaCZ(CLSplikczynn& file, QWidget* parent = nullptr);
};

}  // namespace k417
