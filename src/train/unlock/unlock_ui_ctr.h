// The panel that floats behind the last carriage and offers the next carriage to buy: the cheapest locked one
// of the loaded world, with its type's title, icon, count and price and a buy button, and, when the player cannot
// afford a modest price, a second button that unlocks it for a rewarded ad. The first tutorial takes the panel
// over to stage its scripted first purchase.
//
// The world manager makes one at start-up (before the first world is set up) and keeps it for the whole run; the
// ride cycle calls UpdatePos every frame. The panel is the template "Prefab/Other/UnlockUI", a world canvas with
// the management row's children (see Item_Type2) and "btnADS", "btnHire", "btnHire/txtCount", "btnHire/txt",
// "btnHire/imgMax".
#pragma once

#include <memory>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "framework/bus/payload.h"
#include "framework/tables/table_enums.h"

namespace engine {
class Button;
class Object;
class Text;
class Transform;
}  // namespace engine

namespace game {

class CarriageInfo;
class Item_Type2;

class UnlockUICTR : public engine::Live {
 public:
  static constexpr float GUIDE_POSITION_OFFSET = 10;
  static constexpr float GUIDE_UI_HEIGHT = 3;
  // How far behind the last carriage the panel stands: in world model 2, and in the others.
  static constexpr float kBehindTrain_W2 = 13;
  static constexpr float kBehindTrain = 10;
  // An ad unlocks a carriage of at most this price, or of the ad reward's worth when that is more.
  static constexpr double kAdUnlockPriceFloor = 2000;
  static constexpr float kFreeRecolourDelay = 0.25f;
  // How long the panel takes to fade in or out where it meets the HUD's bottom bar.
  static constexpr float kBarFadeSeconds = 0.15f;

  explicit UnlockUICTR(engine::Object& panel);
  ~UnlockUICTR() override;
  UnlockUICTR(const UnlockUICTR&) = delete;
  UnlockUICTR& operator=(const UnlockUICTR&) = delete;

  // Picks the offer and shows or hides the panel (nothing in tutorial mode).
  void Refresh();
  void OnGoldChange(const framework::Payload& objs);
  // The cheapest locked carriage of the loaded world (the first of equal prices); null when all are bought.
  [[nodiscard]] CarriageInfo* GetNextUnlockInfo() const;
  // Behind the last carriage, following lane changes.
  void UpdatePos();
  void FocusUnlockUI();
  [[nodiscard]] bool IsUnlockUIInCameraView() const;
  void OnADClidk();
  // The watched ad unlocks whatever is on offer when it ends.
  void SuccesAD();
  void ClearMsg() {}

  // --- the first tutorial
  void HideForGuide();
  // Shows the offer of `type` at `positionAnchor` (or `target`) facing `target`; unless free, tops the wallet up
  // to the price. The buy button takes no taps: the tutorial asks IsGuideUnlockButtonClick itself.
  void ShowForGuide(framework::CarriageType type, bool isFree, engine::Transform* target,
                    engine::Transform* positionAnchor);
  [[nodiscard]] bool IsGuideUnlockButtonClick(engine::vec2 screenPoint) const;
  void EndGuideMode();
  [[nodiscard]] bool IsInGuideMode() const { return inGuideMode; }
  [[nodiscard]] engine::vec3 GuideFocusPosition() const { return guideFocusPosition; }
  [[nodiscard]] engine::Transform* UnlockButtonTransform() const;
  // The price the tutorial shows for a type: its next locked carriage, else its first, else the first locked one
  // of that type, else 0.
  [[nodiscard]] static double GetCarriageCost(framework::CarriageType type);

  engine::Handle<engine::Object> UI;
  engine::Handle<engine::Button> BtnAD;
  std::unique_ptr<Item_Type2> UnlockUI;
  engine::Handle<engine::Button> GuideButton;
  engine::Handle<engine::Text> GuideCost;
  engine::Handle<engine::Object> GuideButtonText;
  engine::Handle<engine::Object> GuideButtonMax;
  engine::Handle<CarriageInfo> nextUnlockInfo;
  bool inGuideMode = false;
  engine::vec3 guideFocusPosition{0};

 private:
  void InitMsg();
  void OnCarriageUnlcok(const framework::Payload& objs);
  void SetADButton(bool shown);
  // The panel lies in the world under the HUD; where it reaches behind the bottom bar only slivers of it would
  // show between the buttons. It fades out there and back in once it stands wholly above the bar.
  void FadeUnderBottomBar(float deltaTime);
  void SetBarFade(float alpha, bool tappable);
};

}  // namespace game
