#include "link/RequestFailureView.h"

#include "link/DevicePanel.h"
#include "shell/Progress.h"
#include "shell/Prompts.h"

namespace k417 {

void RequestFailureView::show(QWidget* panel, const RequestFailure& failure, Progress& progress) {
    failure.report(progress);
    // A panel closed while it waited says nothing more: its user has gone, as after Stop.
    const auto* device = qobject_cast<DevicePanel*>(panel);
    if (failure.box && !(device && device->closing())) {
        Prompts::instance().message(panel, failure.text, failure.caption, Prompts::Icon::Warning,
                                    Prompts::Ok, Prompts::Ok);
    }
}

}  // namespace k417
