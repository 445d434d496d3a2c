// Reward fly icons: when a reward is paid, icons burst from where it was earned and fly to the counter they add
// to. Each icon is a pooled "UIFly" with a UIFLyProxy running its own flight: 0.5 s out to a point on a circle
// around the start, then a glide of distance / 6 s to the target while shrinking, so a whole burst lands at once.
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "framework/core/singleton.h"

namespace engine {
class Camera;
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

class UIFLyProxy : public engine::Component {
 public:
  static constexpr std::string_view kIconPath = "imgIcon";
  static constexpr std::string_view kAtlas = "UI";
  static constexpr float kBurstSeconds = 0.5f;
  // Canvas pixels to one unit of the flight's distances: a tenth of the canvas height.
  static constexpr float kCanvasUnit = 133.4f;
  // World units a second of the glide to the target.
  static constexpr float kGlideSpeed = 6;

  void SetData(std::string_view _iconStr);
  void Spawn(engine::vec3 _spawnPos, engine::vec3 _targetPos, float _radius, std::function<void()> action,
             float startSize, float Endsize);
  // Lands: runs the callback, stops the flight and goes back to the pool.
  void ClearData();

  engine::Handle<engine::Image> imgCoin;
  engine::vec3 spawnPos{0}, flyPos{0}, targetPos{0};
  engine::Tween sequence;
  std::function<void()> CollectAct;
};

class ShowFlyEffectMgr : public framework::Singleton<ShowFlyEffectMgr> {
 public:
  static constexpr std::string_view kFlyTemplate = "UIFly";
  static constexpr float kBurstRadius = 0.75f;

  // `count` icons from `start` to `final` (world positions) under `windowTr`; `action` runs once, when the
  // first lands. Between widgets, take both ends from UIPosition.
  void ShowFlyEffect(engine::Transform& windowTr, engine::vec3 start, engine::vec3 final, int count,
                     std::string_view iconStr, const std::function<void()>& action, float startSize, float EndSize);
  // One icon from a scene position to a UI object.
  void ShowFlyEffect_world2UI(engine::vec3 WorldPos, std::string_view IiconName, engine::Object& UIObj,
                              std::function<void()> action, float startSize, float EndSize);
  // Where the middle of `widget` lies on screen, as the world position of an icon under the screen canvas
  // `windowTr`. A widget's own transform holds only an offset from its laid-out place, so its position says
  // nothing of where it is drawn. The middle of the screen while the widget is not laid out on screen.
  [[nodiscard]] static engine::vec3 UIPosition(const engine::Object& widget, const engine::Transform& windowTr);
  [[nodiscard]] static engine::vec2 world2Scene(const engine::Camera& SeeCamera, engine::vec3 pos);
  [[nodiscard]] static engine::vec3 Scene2UI(const engine::RectTransform& at, engine::vec2 scenepos,
                                             const engine::Camera& uiCamara);
};

}  // namespace game
