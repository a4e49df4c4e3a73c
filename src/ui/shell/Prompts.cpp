/*
 * Keeps one process-wide Prompts pointer that install() sets without taking ownership; instance()
 * asserts it is set, and the destructor clears it only when the installed object is the one being
 * destroyed.
 */
#include "shell/Prompts.h"

#include "shell/WriteFailure.h"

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
    return message(parent, text, QString(), Icon::None, Ok, Ok);
}

void Prompts::writeFailed(QWidget* parent, const QString& path, const QString& reason,
                          const QString& caption) {
    message(parent, WriteFailure::message(path, reason), caption, Icon::Error, Ok, Ok);
}

Prompts& Prompts::instance() {
    Q_ASSERT(installed);
    return *installed;
}

bool Prompts::isInstalled() {
    return installed != nullptr;
}

void Prompts::install(Prompts* prompts) {
    installed = prompts;
}

}  // namespace k417
