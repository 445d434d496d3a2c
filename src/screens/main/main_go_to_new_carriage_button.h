// The button that advertises the next carriage for sale: its icon, name and price, with a tip that pulses green
// while the carriage is affordable. It slides in only once two checks in a row (0.25 s apart) find the
// carriage affordable and the in-scene unlock panel off camera, and slides out at the first check that does
// not; a tap flies the camera to that panel.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/bus/payload.h"
#include "framework/bus/send.h"

namespace framework {
class LoopScaleAnim;
}

namespace game {

class CarriageInfo;

// The tip's colours, set on the button's template.
class MainGoToNewCarriageTipColorConfig : public engine::Component {
 public:
  engine::Color enoughTipColor{0, 1, 0, 1};
  engine::Color enoughMissionIconColor{1, 1, 1, 1};
  engine::Color insufficientTipColor{0.745283f, 0.745283f, 0.745283f, 1};
  engine::Color insufficientMissionIconColor{0.2f, 0.2f, 0.2f, 1};
};

class MainGoToNewCarriageButton : public engine::Live {
 public:
  static constexpr const char* ButtonPath = "Root/btnGoToNewCarriage";
  static constexpr const char* IconPath = "Icon";
  static constexpr const char* NamePath = "txtName";
  static constexpr const char* CostPath = "txtCost";
  static constexpr const char* TipPath = "Tip";
  static constexpr const char* MissionIconPath = "Tip/Misson (2)";
  static constexpr float SlideDuration = 0.3f;
  static constexpr float HideExtraOffsetX = 20;
  static constexpr float VisibilityCheckInterval = 0.25f;
  static constexpr int RequiredConsecutiveShowChecks = 2;

  explicit MainGoToNewCarriageButton(engine::Object& window);

  void SetData();
  void InitMsg();
  void ClearMsg();
  void ClearData();
  void OnUpdate(float deltaTime);
  void OnCarriageUnlock(const framework::Payload& objs);
  void OnWorldChange(const framework::Payload& objs);
  void OnClick();

  void RefreshContent();
  void RefreshUnlockAffordabilityColor();
  [[nodiscard]] bool ShouldShowButton() const;
  void ApplyVisibilityImmediately();
  void ResetVisibilityCheck();

  engine::Handle<engine::Button> button;
  engine::Handle<engine::RectTransform> rectTransform;
  engine::Handle<engine::Image> icon;
  engine::Handle<engine::Text> nameText;
  engine::Handle<engine::Text> costText;
  engine::Handle<engine::Image> tipImage;
  engine::Handle<engine::Image> missionIconImage;
  engine::Handle<framework::LoopScaleAnim> tipScaleAnim;
  engine::Handle<MainGoToNewCarriageTipColorConfig> tipColorConfig;
  engine::vec2 showPosition{0};
  engine::vec2 hidePosition{0};
  bool hasNextCarriage = false;
  engine::Handle<CarriageInfo> nextUnlockInfo;
  bool shouldShow = false;
  bool pendingShouldShow = false;
  bool isTipScaleAnimating = false;
  bool isAnimating = false;
  float animationTimer = 0;
  float visibilityCheckTimer = 0;
  int consecutiveChangeChecks = 0;
  engine::vec2 animationStartPosition{0};
  engine::vec2 animationTargetPosition{0};

 private:
  [[nodiscard]] std::array<framework::Subscription, 2> Subscriptions();

  void UpdateVisibilityCheck(float deltaTime);
  void UpdateAnimation(float deltaTime);
  void StartVisibilityAnimation(bool show);
  void SetTipScaleAnimation(bool shouldAnimate);
  void StopTipScaleAnimation();
  void Place(engine::vec2 position);
};

}  // namespace game
