#include "finger.h"

#include <charconv>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/ui/ui.h"

namespace playtest {
namespace {

// Where an object stands among the active children of its parent that share its name, counted from 1.
size_t PlaceAmongNamesakes(const engine::Object& object) {
  const engine::Object* parent = object.parent();
  if (!parent) return 1;
  size_t place = 0;
  for (size_t i = 0; i < parent->childCount(); ++i) {
    const engine::Object& sibling = parent->child(i);
    if (sibling.name() != object.name() || !sibling.activeInHierarchy()) continue;
    ++place;
    if (&sibling == &object) break;
  }
  return place;
}

// A trailing "[N]" of `path` (N from 1): taken off `path` and returned; 0 when there is none.
size_t TakePlace(std::string_view& path) {
  const size_t open = path.rfind('[');
  if (!path.ends_with(']') || open == std::string_view::npos) return 0;
  const std::string_view digits = path.substr(open + 1, path.size() - open - 2);
  size_t place = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), place);
  if (error != std::errc() || end != digits.data() + digits.size() || place == 0) return 0;
  path = path.substr(0, open);
  return place;
}

// Whether the end of `path` names the object: its name, "*" for any name (one of the slots a parent fills by
// turns), or its name and "[N]" for the N-th of the active children of one parent so named (rows copied from one
// template). Takes that end off `path`.
bool TakeName(const engine::Object& object, std::string_view& path) {
  std::string_view rest = path;
  if (rest == "*" || rest.ends_with("/*")) {
    path.remove_suffix(1);
    return true;
  }
  if (!rest.ends_with(object.name())) {
    const size_t place = TakePlace(rest);
    if (place == 0 || !rest.ends_with(object.name()) || PlaceAmongNamesakes(object) != place) return false;
  }
  rest.remove_suffix(object.name().size());
  path = rest;
  return true;
}

// Whether the object's place in the scene ends with the names of `path`. A name may hold a slash itself (a
// template's path, "W1/Sleeper_W1(Clone)"), so each name is matched against the end of what is left.
bool EndsWith(const engine::Object& object, std::string_view path) {
  const engine::Object* at = &object;
  while (!path.empty()) {
    if (!at || !TakeName(*at, path)) return false;
    if (!path.empty()) {
      if (path.back() != '/') return false;
      path.remove_suffix(1);
    }
    at = at->parent();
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

std::vector<engine::Object*> FindActive(engine::Engine& engine, std::string_view path, size_t most) {
  std::vector<engine::Object*> found;
  engine::Scene& scene = engine.scene();
  for (size_t i = 0; i < scene.rootCount() && found.size() < most; ++i)
    scene.root(i).Visit(
        [&](engine::Object& object) {
          if (EndsWith(object, path)) found.push_back(&object);
          return found.size() < most;
        },
        false);
  return found;
}

engine::Object* FindActive(engine::Engine& engine, std::string_view path) {
  const auto found = FindActive(engine, path, 1);
  return found.empty() ? nullptr : found.front();
}

std::optional<engine::vec2> PressPoint(engine::Engine& engine, const engine::Object& object) {
  if (const auto rect = engine.ui().ScreenRect(object)) return rect->center();
  const auto* collider = object.GetInChildren<engine::Collider>();
  return engine.ui().WorldToScreen(collider ? collider->bounds().center : object.transform().position());
}

bool OnScreen(engine::Engine& engine, engine::vec2 at) {
  const engine::vec2 screen = engine.ui().screenSize();
  return at.x >= 0 && at.y >= 0 && at.x <= screen.x && at.y <= screen.y;
}

std::optional<engine::vec2> ThroughPoint(engine::Engine& engine, engine::Object& object) {
  const auto at = PressPoint(engine, object);
  if (!at || !OnScreen(engine, *at)) return std::nullopt;
  return at;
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
