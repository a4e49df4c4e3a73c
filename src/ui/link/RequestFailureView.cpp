#include "link/RequestFailureView.h"

#include "shell/Progress.h"
#include "shell/Prompts.h"

namespace k417 {

void RequestFailureView::show(QWidget* panel, const RequestFailure& failure, Progress& progress) {
    failure.report(progress);
    if (failure.box) {
        Prompts::instance().message(panel, failure.text, failure.caption, Prompts::Icon::Warning,
                                    Prompts::Ok, Prompts::Ok);
    }
}

}  // namespace k417
