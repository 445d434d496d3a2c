#include "engine/platform/platform.h"

namespace engine {

Platform::Platform() = default;
Platform::~Platform() = default;

}  // namespace engine
