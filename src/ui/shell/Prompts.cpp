#include "shell/Prompts.h"

namespace k417 {

Prompts::~Prompts() = default;

}  // namespace k417
