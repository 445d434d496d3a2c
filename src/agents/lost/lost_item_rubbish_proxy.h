// The lost-item kind of rubbish slot: instead of rubbish the slot shows an item a passenger lost (a book, gold, a
// phone, a ring or a wallet). A tap raises a "Find the owner" bubble; tapping the bubble clears the item like a
// tapped rubbish and opens the thank-you window with the owner. A cleaner who reaches it first sweeps it away.
// It lives beside the slot's plain RubbishProxy on the same object.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "agents/rubbish/rubbish_proxy.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "framework/view/view_helpers.h"

namespace engine {
class Button;
class Camera;
class MeshRenderer;
}  // namespace engine

namespace game {

// The "Find the owner" bubble over an item: floats in front of it towards the camera, slid along the screen so that
// it lies wholly inside the safe area's margins and as far clear of the HUD's bars and buttons, wherever the item
// lies and at any zoom. Its button is tapped through a copy of its tap area drawn in towards the camera along the
// sight lines, so that it covers the same pixels but is the nearest collider there: a world board in front of the
// bubble (a carriage's unlock panel) cannot take its tap.
class FindOwnerBubble : public framework::LookCameraAndCloseTo {
 public:
  static constexpr float kScreenMargin = 0.04f;  // of the safe area's width
  static constexpr std::string_view kButtonName = "btn";

  void Awake() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void KeepOnScreen(const engine::Camera& camera);

  engine::Handle<engine::Object> board_;
  engine::Handle<engine::Object> button_;
  engine::Handle<engine::Object> reach_;
};

class LostItemRubbishProxy : public RubbishProxy {
 public:
  // The item kinds: at once template names under "Lost items", icon names (+ "_Icon"), hand items ("R" + kind)
  // and thank-you line families.
  static constexpr std::array<std::string_view, 5> LostItemPrefabNames{"Book", "gold", "iphone", "Ring", "Wallet"};
  static constexpr std::string_view kItemPool = "Lost items";
  static constexpr std::string_view kBubbleTemplate = "Find the owner";
  static constexpr float kItemSize = 1.5f;
  static constexpr float kBubbleSize = 2;
  static constexpr float kBubbleDistance = 20;
  static constexpr float kBubbleScaleSeconds = 0.2f;

  bool OnPlayerClick(NewCarriageView& carriageView) override;
  void BeginPlayerAutoClear() override;

  [[nodiscard]] NewCustomerView* OwnerCustomerView() const;
  [[nodiscard]] const std::string& LostItemPrefabName() const { return lostItemPrefabName_; }

  engine::Handle<engine::Object> findOwnerView;
  engine::Handle<engine::Button> findOwnerButton;
  engine::Handle<engine::Object> lostItemModel;

 protected:
  void OnAdd(NewCustomerView* newCustomerView) override;
  void OnRemove() override;
  void OnCleanerClearBegin() override;

 private:
  void OnFindOwnerClick();
  void RecycleBubble();
  void RecycleItemModel();
  void ShowOwnMeshes(bool show);

  std::vector<engine::Handle<engine::MeshRenderer>> originMeshRenderers;
  bool meshesCollected_ = false;
  engine::Handle<NewCustomerView> owner_;
  std::string lostItemPrefabName_;
  engine::Handle<NewCarriageView> carriageView_;
  uint32_t bubbleListener_ = 0;
};

}  // namespace game
