#include "shell/Prompts.h"

#include <QMessageBox>

namespace k417 {

namespace {
Prompts* installed = nullptr;
}

Prompts::~Prompts() {
    if (installed == this) {
        installed = nullptr;
    }
}

int Prompts::plain(QWidget* parent, const QString& text) {
    return message(parent, text, QString(), Icon::None, QMessageBox::Ok, QMessageBox::Ok);
}

Prompts& Prompts::instance() {
    Q_ASSERT(installed);
    return *installed;
}

void Prompts::install(Prompts* prompts) {
    installed = prompts;
}

}  // namespace k417
