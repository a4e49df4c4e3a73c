#pragma once

#include "archive/CheckView.h"

namespace k417 {

class CLSpliksumsred;

// Check view of the current set of the hourly archive.
class TFRMsumsredkontrola : public CheckView {
    Q_OBJECT
  public:
    explicit TFRMsumsredkontrola(CLSpliksumsred& file, QWidget* parent = nullptr);
};

}  // namespace k417
