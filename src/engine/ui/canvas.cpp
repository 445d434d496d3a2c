/*
 * Reports a canvas to the current engine's Ui when it is enabled or disabled.
 */
#include "engine/ui/canvas.h"

#include "engine/core/engine.h"
#include "engine/ui/ui.h"

namespace engine {

void Canvas::OnEnable() { Engine::Current().ui().Track(*this, true); }
void Canvas::OnDisable() { Engine::Current().ui().Track(*this, false); }

}  // namespace engine
