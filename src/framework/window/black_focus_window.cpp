/*
 * Draws a rectangle with a round hole and drives the hole's size from a timer running between 1
 * (uncovered) and 0 (dark). OpenBlack stores an action and starts the shrinking; Update counts
 * down, runs the action on the frame after darkness, then counts up again once CloseBlack is
 * called and closes the window. IsOpen tells the direction (true while darkening), IsWorking
 * whether the timer moves.
 */
#include "framework/window/black_focus_window.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace framework {

void CircleCutImage::SetFloat(std::string_view name, float value) {
  if (name == kCenterX) center.x = value;
  if (name == kCenterY) center.y = value;
  if (name == kProcess) process = value;
}

float CircleCutImage::GetFloat(std::string_view name) const {
  if (name == kCenterX) return center.x;
  if (name == kCenterY) return center.y;
  if (name == kProcess) return process;
  return 0;
}

void CircleCutImage::Populate(engine::WidgetMesh& mesh, engine::Rect rect) {
  const engine::vec2 min = rect.min(), max = rect.max();
  const engine::vec2 c = min + center * (max - min);
  // At 1 the hole reaches the farthest corner, so nothing is covered.
  float reach = 0;
  for (engine::vec2 corner : {min, max, engine::vec2{min.x, max.y}, engine::vec2{max.x, min.y}})
    reach = std::max(reach, glm::length(corner - c));
  // In a 100 by 100 rectangle with the centre in its middle, reach is about 70.7, so process 0.5
  // gives a radius of about 35.4.
  const float radius = std::clamp(process, 0.0f, 1.0f) * reach;

  // Rays from the centre, with the corners among them so the outer edge follows the rectangle exactly.
  angles_.clear();
  for (int i = 0; i < segments; ++i)
    angles_.push_back(2 * std::numbers::pi_v<float> * static_cast<float>(i) / segments);
  for (engine::vec2 corner : {min, max, engine::vec2{min.x, max.y}, engine::vec2{max.x, min.y}}) {
    float a = std::atan2(corner.y - c.y, corner.x - c.x);
    // atan2 gives negative angles for corners below the centre; a full turn is added so they sort
    // among the rays, which run from 0 to 2 pi.
    angles_.push_back(a < 0 ? a + 2 * std::numbers::pi_v<float> : a);
  }
  std::ranges::sort(angles_);

  // Distance from the centre to the border along dir: the nearer of the two sides it heads for.
  // With sides 100 and 50 away and dir (0.6, 0.8), that is min(166.7, 62.5) = 62.5. A zero
  // component is skipped, which avoids dividing by it.
  auto edge = [&](engine::vec2 dir) {
    float t = std::numeric_limits<float>::max();
    if (dir.x > 0) t = std::min(t, (max.x - c.x) / dir.x);
    if (dir.x < 0) t = std::min(t, (min.x - c.x) / dir.x);
    if (dir.y > 0) t = std::min(t, (max.y - c.y) / dir.y);
    if (dir.y < 0) t = std::min(t, (min.y - c.y) / dir.y);
    return std::max(t, 0.0f);
  };
  engine::WidgetMesh::Part& part = mesh.PartFor(nullptr);
  auto ring = [&](float a) {
    const engine::vec2 dir{std::cos(a), std::sin(a)};
    const float out = edge(dir);
    const auto base = static_cast<uint32_t>(part.vertices.size());
    // Where the hole passes the border, the inner point is held on it; both points then coincide
    // and that part of the ring has no area.
    part.vertices.push_back({c + dir * std::min(radius, out), {0, 0}, color});
    part.vertices.push_back({c + dir * out, {0, 0}, color});
    return base;
  };
  const uint32_t first = ring(angles_.front());
  uint32_t previous = first;
  // One step more than there are angles: the last one joins back to the first pair. Each pair is
  // an inner vertex followed by its outer one, hence the + 1.
  for (size_t i = 1; i <= angles_.size(); ++i) {
    const uint32_t next = i < angles_.size() ? ring(angles_[i]) : first;
    part.indices.insert(part.indices.end(), {previous, previous + 1, next + 1, previous, next + 1, next});
    previous = next;
  }
}

void BlackFocusWindow::InitCtrl() {
  if (engine::Object* image = object().Find(kImageName)) BlackImg = image->Get<CircleCutImage>();
}

void BlackFocusWindow::SetProcess(float value) {
  if (BlackImg) BlackImg->SetFloat(CircleCutImage::kProcess, value);
}

// Calling this during a running cover restarts it from uncovered and replaces the stored action.
void BlackFocusWindow::OpenBlack(std::function<void()> callback, engine::vec2 center, bool autoClose, float speed) {
  timer = 1;
  WindowMgr::Instance().OpenWindow<BlackFocusWindow>();
  if (BlackImg) {
    BlackImg->SetFloat(CircleCutImage::kCenterX, center.x);
    BlackImg->SetFloat(CircleCutImage::kCenterY, center.y);
  }
  SetProcess(1);
  action = std::move(callback);
  AutoClose = autoClose;
  Speed = speed;
  IsOpen = true;
  IsWorking = true;
  darkReached_ = false;
}

void BlackFocusWindow::CloseBlack() {
  timer = 0;
  IsOpen = false;
  IsWorking = true;
  darkReached_ = false;
}

void BlackFocusWindow::SetBackgroundColor(engine::Color color) {
  if (BlackImg) BlackImg->color = color;
}

void BlackFocusWindow::Update() {
  const float dt = engine::Engine::Current().time().deltaTime();
  // Waiting one frame lets the fully dark cover be drawn before the action runs.
  if (darkReached_) {
    // The frame after the screen went dark: its time is what the opening out compares its frames with.
    darkReached_ = false;
    CloseBlackWindow_LogDeltaTime = dt;
    // The action is taken out before the call, so it runs once and one stored during the call is
    // not wiped.
    if (auto call = std::exchange(action, {})) call();
    if (AutoClose) CloseBlack();
    return;
  }
  if (!IsWorking) return;
  if (IsOpen) {
    // At speed 0.5 the way from 1 to 0 takes two seconds: a frame of 0.02 s takes off 0.01.
    timer -= Speed * dt;
    if (timer <= 0) {
      timer = 0;
      IsWorking = false;
      darkReached_ = true;
    }
    SetProcess(timer);
    return;
  }
  // A long frame (the change behind the cover) would jump the hole open; it is skipped.
  if (dt > 2 * CloseBlackWindow_LogDeltaTime) return;
  // Shown before the timer advances, so the first frame of opening out is still fully dark.
  SetProcess(timer);
  timer += Speed * dt;
  if (timer >= 1) {
    IsWorking = false;
    WindowMgr::Instance().CloseWindow<BlackFocusWindow>();
    timer = 1;
  }
}

}  // namespace framework
