// The thank-you window of a returned lost item: the owner holding the item, a thank-you line in the owner's
// voice and a coin reward, paid on Collect (after an interstitial) with coins flying to the counter. Closing it
// another way pays nothing. The window shows a copy of the owner's figure while the owner is still aboard, else
// one of four fixed figures from the pool, which goes back with the layer and hand items it came with.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "framework/window/window_mgr.h"

namespace engine {
class Button;
}

namespace game {

class LostItemRubbishProxy;
class NewCustomerView;

// The owner's figure in the window.
class LostItemsCustomerModelView {
 public:
  static constexpr std::array<std::string_view, 4> FIXED_SKIN_NAMES{"Female_01_v1_sf", "Female_05_v1_sf",
                                                                    "Male_07_v4_sf", "Male_03_v4_sf"};
  static constexpr std::string_view kPool = "Customer";
  static constexpr std::string_view UI_LAYER_NAME = "UI";
  static constexpr std::string_view LEFT_PALM_NAME = "L_Palm";
  static constexpr std::string_view RIGHT_PALM_NAME = "R_Palm";
  static constexpr std::string_view LOST_ITEM_PREFIX = "R";
  static constexpr std::string_view anim = "Taking";
  static constexpr float kScale = 2;
  static constexpr float kLentItemScale = 0.3f;

  explicit LostItemsCustomerModelView(engine::Object* root) : root(root) {}

  void SetData(NewCustomerView* owner, std::string_view kind);
  void Clear();

  engine::Handle<engine::Object> root;
  engine::Handle<engine::Object> customerModel;
  bool customerModelFromPool = false;

 private:
  // What a pooled figure had before the window posed it, so that it goes back as it came.
  struct Borrowed {
    int layer = 0;
    std::vector<std::pair<engine::Handle<engine::Object>, bool>> handItems;
    engine::Handle<engine::Object> lent;  // an item model hung in the hand of a figure that has none of its own
  };
  void Pose(engine::Object& figure, std::string_view kind);
  Borrowed borrowed_;
};

// The thank-you line: one of five general lines or five lines about the item.
class LostItemsThankTextView {
 public:
  static constexpr std::string_view THANK_TEXT_PATH = "Root/Money/txt_Thank";
  static constexpr int kLinesPerList = 5;

  explicit LostItemsThankTextView(engine::Object& window) : window(window) {}

  void Init();
  [[nodiscard]] static std::string GetThankTextKey(std::string_view kind);
  void SetThankTextKey(std::string_view langKey);

  engine::Handle<engine::Object> window;
  engine::Handle<engine::Text> thankText;
};

class LostItemsWindow : public framework::BaseWindowWrapper<LostItemsWindow> {
 public:
  static constexpr float LOST_ITEM_REWARD_RATE = 0.1f;
  static constexpr std::string_view MAN_ROOT_PATH = "Root/Money/BG/Man";
  static constexpr int kFlyCoins = 20;

  // A tenth of the current fly reward, taken when the window opens.
  [[nodiscard]] static double GetLostItemReward();

  void InitCtrl() override;
  void InitMsg() override;
  void ClearMsg() override;
  void OnClose() override;
  void SetData(LostItemRubbishProxy* rubbish, double reward, NewCustomerView* owner);

  engine::Handle<engine::Object> moneyGO;
  engine::Handle<engine::Button> btnCollect;
  engine::Handle<engine::Text> txtReward;
  std::optional<LostItemsCustomerModelView> customerModelView;
  std::optional<LostItemsThankTextView> thankTextView;
  engine::Handle<LostItemRubbishProxy> lostItemRubbish;
  engine::Handle<NewCustomerView> owner;
  std::string kind;
  double reward = 0;

 private:
  void OnCollect();
  void FlyCoins();

  uint32_t collectListener_ = 0;
};

}  // namespace game
