#include "engine/input/input.h"

namespace engine {

Input::~Input() = default;
void Input::BeginFrame() {}
void Input::EndFrame() {}

}  // namespace engine
