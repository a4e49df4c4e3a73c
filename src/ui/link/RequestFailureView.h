#pragma once

#include "link/RequestFailure.h"

class QWidget;

namespace k417 {

class Progress;

// The one place where a device panel shows a failed request: the red status, then the
// warning box of a link failure.
class RequestFailureView {
  public:
    static void show(QWidget* panel, const RequestFailure& failure, Progress& progress);
};

}  // namespace k417
