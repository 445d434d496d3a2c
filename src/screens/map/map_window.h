// The world map: a card for every world revealed so far and one for the next, from which the player travels to
// an unlocked world or pays for the next one. The world change itself closes the window once the screen is
// dark.
#pragma once

#include <array>
#include <stack>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "framework/bus/payload.h"
#include "framework/bus/send.h"
#include "framework/tables/ref_rows.h"
#include "framework/window/window_mgr.h"
#include "screens/built.h"
#include "screens/price_tone.h"

namespace game {

class MapItem : public engine::Live {
 public:
  static constexpr const char* Lock = "Lock";
  static constexpr const char* UnlockTip = "Please unlock {0} first";
  static constexpr const char* UnlockTip2 = "Please go to the {0} first";
  static constexpr const char* NeedUnlockAllzirarEzera = "Unlock all the trains";
  static constexpr const char* NeedUnlockAllzirarEzeraTip2 = "Please go to the last train first";

  explicit MapItem(engine::Object& card);

  void SetData(int _WorldIndex);
  void SetOrder(int Order);
  void Hidden();
  void FreshIsUnlock();
  void RefreshBtn();
  void OnClick();

  engine::Handle<engine::Object> Root;
  int WorldIndex = 0;
  engine::Handle<engine::Object> isUnlockBg;
  engine::Handle<engine::Text> txtTitle;
  engine::Handle<engine::Text> txtDescribe;
  engine::Handle<engine::Object> UnlockConditionTip;
  engine::Handle<engine::Text> TxtCondition;
  engine::Handle<engine::Button> btn;
  engine::Handle<engine::Object> btnBlock;
  engine::Handle<engine::Object> YouAreHearTip;
  engine::Handle<engine::Text> txt_Button;
  engine::Handle<engine::Text> txtUnlockMoney;
  engine::Handle<engine::Object> MOney;
  engine::Handle<engine::Image> Icon;
  const framework::RefWorld* refWorld = nullptr;

 private:
  // The closed overlay covers the button's face but not its lip: both turn grey with it.
  void ShowBlocked(bool blocked);

  engine::Handle<engine::Object> priceCoin_;  // beside the price
  PriceTone btnTone_;
};

class MapWindow : public framework::BaseWindowWrapper<MapWindow> {
 public:
  static constexpr float kCardHeight = 200;
  static constexpr float kListExtra = 60;

  ~MapWindow() override;

  void InitCtrl() override;
  void OnPreOpen() override;
  void OnClose() override;
  void InitMsg() override;
  void ClearMsg() override;

  void OnGoldChange(const framework::Payload& objs);
  void OnWorldUnlockNumChange(const framework::Payload& objs);

  std::vector<Built<MapItem>> Cache;
  std::vector<Built<MapItem>> mapItems;
  engine::Handle<engine::Button> btnCLose;
  engine::Handle<engine::Object> BlueObj;
  engine::Handle<engine::ScrollRect> scrollRect;
  engine::Handle<engine::RectTransform> panel;
  engine::vec2 defaultSize{0};
  // A "GO" was tapped: the world change runs and the map waits for it to close.
  bool travelling = false;

 private:
  [[nodiscard]] std::array<framework::Subscription, 2> Subscriptions();

  void RefreshMaptItemNum();
  void AddCard(int world, int order);
  void RecycleCards();
};

}  // namespace game
