// The play-test's finger: finding what is on screen and pressing it through the real input, a few frames apart
// as a person would. The commands and the automatic player share it.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "session.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace playtest {

// A few frames between inputs, as a finger takes them.
constexpr int kFramesBetweenInputs = 3;

void Frames(Session& session, int count);
void RunSeconds(Session& session, double seconds);

// The first object active in the scene whose place ends with the names of `path` ("Root/Bottom/btnShop").
engine::Object* FindActive(engine::Engine& engine, std::string_view path);
// The first `most` of them, in the scene's order.
std::vector<engine::Object*> FindActive(engine::Engine& engine, std::string_view path, size_t most);
// Where a press lands on the object whatever takes it: the centre of its rectangle, or else of its collider in the
// 3D scene (or its position); off screen too. None for a point behind the camera.
std::optional<engine::vec2> PressPoint(engine::Engine& engine, const engine::Object& object);
[[nodiscard]] bool OnScreen(engine::Engine& engine, engine::vec2 at);
// The press point while it is on screen.
std::optional<engine::vec2> ThroughPoint(engine::Engine& engine, engine::Object& object);
// The object's centre on screen, if it is on screen and a press there reaches it (or something inside it).
std::optional<engine::vec2> TapPoint(engine::Engine& engine, engine::Object& object);

void Tap(Session& session, engine::vec2 at);
void Drag(Session& session, engine::vec2 from, engine::vec2 to, int steps);

}  // namespace playtest
