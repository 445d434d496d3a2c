/*
 * Forwards the scene's graph requests to the engine's navigation, which does the work and knows
 * whether a scan is running; the component itself adds only the scan settings.
 */
#include "train/world/path_graph.h"

#include "engine/core/engine.h"
#include "engine/nav/navigation.h"

namespace game {
namespace {
engine::Navigation& Navigation() { return engine::Engine::Current().navigation(); }
}  // namespace

void PathGraph::Scan() { Navigation().Scan(settings); }
void PathGraph::UpdateGraphs(const engine::Bounds& box) { Navigation().UpdateBox(box); }
bool PathGraph::IsScanning() const { return Navigation().scanning(); }
void PathGraph::WhenScanned(std::function<void()> done) { Navigation().WhenScanned(std::move(done)); }

}  // namespace game
