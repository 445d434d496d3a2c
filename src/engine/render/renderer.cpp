#include "engine/render/renderer.h"

namespace engine {

Renderer::~Renderer() = default;
void Renderer::Draw() {}

}  // namespace engine
