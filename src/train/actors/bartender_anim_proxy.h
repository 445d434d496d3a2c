// The bar's staff: each bartender idles through random animations with the hand props that go with them, and
// the one nearest to the stool in use turns to talk when a passenger orders.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "framework/bus/payload.h"

namespace engine {
class Animator;
class Object;
}  // namespace engine

namespace game {

class BartenderAnimProxy : public engine::Component {
 public:
  static constexpr float kIdleChance = 0.3f;
  static constexpr std::string_view kIdleState = "General_idle";
  static constexpr std::string_view kTalkState = "Talking";
  static constexpr float kRandomFade = 0.15f;
  static constexpr float kTalkFade = 0.1f;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  void PlayRandomAnim();
  void PlayTalkingAnim();

  engine::Handle<engine::Animator> animator;
  std::vector<std::string> AnimKey;  // set on the template; at least one state
  // Per entry of AnimKey, the hand props shown with it.
  std::vector<std::vector<engine::Handle<engine::Object>>> PerAnimHandOn;
  std::vector<engine::Handle<engine::Object>> AllHandOn;
  float NextAnimWatingTimer = 0;

 private:
  void HideHandProps();
};

// On the bar carriage: which bartender answers a call.
class BartenderGroupMgr : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  // [vec3 stool position]: the nearest active bartender talks (the first of two at one distance).
  void OnCallBar(const framework::Payload& objs);

  std::vector<engine::Handle<BartenderAnimProxy>> bartenderAnimProxies;  // set on the template
};

}  // namespace game
