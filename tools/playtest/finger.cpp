#include "finger.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"

namespace playtest {
namespace {

// Whether the object's place in the scene ends with the names of `path`.
bool EndsWith(const engine::Object& object, std::string_view path) {
  const engine::Object* at = &object;
  while (!path.empty()) {
    const size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (!at || at->name() != name) return false;
    at = at->parent();
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash);
  }
  return true;
}

}  // namespace

void Frames(Session& session, int count) {
  for (int i = 0; i < count; ++i) session.Frame();
}

void RunSeconds(Session& session, double seconds) {
  const long frames = std::lround(seconds / engine::FixedHost::kFrameSeconds);
  for (long i = 0; i < frames; ++i) session.Frame();
}

engine::Object* FindActive(engine::Engine& engine, std::string_view path) {
  engine::Object* found = nullptr;
  engine::Scene& scene = engine.scene();
  for (size_t i = 0; i < scene.rootCount() && !found; ++i)
    scene.root(i).Visit(
        [&](engine::Object& object) {
          if (EndsWith(object, path)) found = &object;
          return found == nullptr;
        },
        false);
  return found;
}

std::optional<engine::vec2> TapPoint(engine::Engine& engine, engine::Object& object) {
  const auto rect = engine.ui().ScreenRect(object);
  if (!rect) return std::nullopt;
  const engine::vec2 centre = rect->center();
  const engine::Object* hit = engine.ui().HitTest(centre);
  if (!hit || !object.Contains(*hit)) return std::nullopt;
  return centre;
}

void Tap(Session& session, engine::vec2 at) {
  engine::Input& input = session.engine().input();
  input.InjectPointer(engine::PointerPhase::Down, at);
  session.Frame();
  input.InjectPointer(engine::PointerPhase::Up, at);
  Frames(session, kFramesBetweenInputs);
}

void Drag(Session& session, engine::vec2 from, engine::vec2 to, int steps) {
  engine::Input& input = session.engine().input();
  input.InjectPointer(engine::PointerPhase::Down, from);
  session.Frame();
  for (int step = 1; step <= steps; ++step) {
    input.InjectPointer(engine::PointerPhase::Moved, glm::mix(from, to, static_cast<float>(step) / steps));
    session.Frame();
  }
  input.InjectPointer(engine::PointerPhase::Up, to);
  Frames(session, kFramesBetweenInputs);
}

}  // namespace playtest
