#pragma once

#include "archive/CheckView.h"

namespace k417 {

class CLSplik;

// Check view of the main archive.
class TFRMkontrola : public CheckView {
    Q_OBJECT
  public:
    explicit TFRMkontrola(CLSplik& file, QWidget* parent = nullptr);
};

}  // namespace k417
