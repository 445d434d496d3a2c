// The dining carriage's chefs: one strikes a random pose when it appears, the other talks whenever a meal is
// served at a table of its own carriage.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "framework/bus/payload.h"

namespace engine {
class Animator;
}

namespace game {

class CherfProxy : public engine::Component {
 public:
  void Awake() override;
  void OnEnable() override;

  engine::Handle<engine::Animator> animator;
  std::vector<std::string> AnimNum;  // set on the template; at least one state
};

class CherfProxy2 : public engine::Component {
 public:
  static constexpr std::string_view kTalkState = "Talking";
  static constexpr float kTalkFade = 0.1f;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  // [int dining carriage InSameTypeIndex]
  void OnCallChefAnim(const framework::Payload& objs);

  engine::Handle<engine::Animator> animator;  // set on the template, else the model's own
  int ThitBelongDiningIndex = -1;             // -1 until the carriage is known
};

}  // namespace game
