// The developer scenes' parts, put into a scene by the scene list: the panel with its frame-rate display and
// missing-key collector, the scroll-list demo and the behaviour-tree demo.
#pragma once

namespace engine {
class Engine;
}

namespace devpanel {

// The panel (top object "PerformanceTesting"), the frame-rate display and the missing-key collector.
void AddDevTools(engine::Engine& engine);

}  // namespace devpanel
