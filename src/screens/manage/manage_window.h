// The window in which the player spends coins on the train as a whole: hiring cleaners, enlarging the platform
// and buying the next carriage of each type, one row each with an orange buy button, and a bar of the world's
// management progress. Every buy through a row asks the ad layer for the interstitial ManagerUpgrade.
//
// Item_Type2 and ButtonProxy also serve the in-scene panel that sells the next carriage behind the train: it
// builds one Item_Type2 over its own panel object.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "framework/bus/payload.h"
#include "framework/tables/table_enums.h"
#include "framework/window/window_mgr.h"
#include "screens/built.h"

namespace game {

class CarriageInfo;

// The buy button of a row ("btnHire" under the row object): price, colour by affordability, the maximum mark.
class ButtonProxy : public engine::Live {
 public:
  static constexpr float FOCUS_LEFT_OFFSET = 110;
  static constexpr float kColorSeconds = 0.2f;

  ButtonProxy(engine::Object& row, std::function<bool()> clickAction);

  void Onclick();
  void refreshToMax(bool ToMax, double _cost);
  // Recolours for the current coins; true when they reach the price shown.
  bool ChangeBtn();
  // The pointing marker, parented to the button; null when the pool has no marker.
  engine::Object* CreateFocus();

  engine::Handle<engine::Object> imgMax;
  engine::Handle<engine::Text> Cost;
  engine::Handle<engine::ShadowEffect> shadow;
  engine::Handle<engine::Button> Btn_Up;
  engine::Handle<engine::Image> btnImage;
  engine::Handle<engine::Object> OpenDecorate;
  std::function<bool()> ClickAction;
  double logCost = 0;
  bool LogisToMax = false;
};

class Item_TypeCleaner : public engine::Live {
 public:
  explicit Item_TypeCleaner(engine::Object& row);

  void refresh();
  bool CallUp();

  engine::Handle<engine::RectTransform> RectTransform;
  engine::Handle<engine::Object> particleSystem_Money;
  ButtonProxy buttonProxy;
  std::vector<engine::Handle<engine::Object>> UnlockCleanerNum;
};

class Item_Type1 : public engine::Live {
 public:
  static constexpr const char* rewrd = "Passenger flow: <color=green>{0}</color>";

  explicit Item_Type1(engine::Object& row);

  void refresh();
  bool CallUp();

  engine::Handle<engine::Object> particleSystem_Money;
  ButtonProxy buttonProxy;
  engine::Handle<engine::Text> RewardPlus;
};

class Item_Type2 : public engine::Live {
 public:
  // Builds the row over the object: no refresh, and the object's activation stays as it is.
  Item_Type2(framework::CarriageType carriageType, engine::Object& row);

  void ResetCarriageTypeAndRefresh(framework::CarriageType type);
  // Recolours the button; true when the coins reach the price shown.
  bool RefreshAtGoldChange() { return buttonProxy.ChangeBtn(); }
  void refresh();
  bool CallUp();

  engine::Handle<engine::RectTransform> RectTransform;
  ButtonProxy buttonProxy;
  framework::CarriageType carriageType;
  engine::Handle<engine::Text> num;
  engine::Handle<engine::Text> Title;
  engine::Handle<engine::Text> Detail;
  engine::Handle<engine::Image> Icon;
  engine::Handle<CarriageInfo> nextUnlock;
};

class ManageWindow : public framework::BaseWindowWrapper<ManageWindow> {
 public:
  static constexpr float FOCUS_RECYCLE_DELAY = 2;
  static constexpr const char* kRowsPath = "Root/BG/Common/BG/panel/";
  // The carriage types of the window's rows, in the order of the management table.
  [[nodiscard]] static std::vector<framework::CarriageType> UnlockOrder();

  ~ManageWindow() override;

  void InitCtrl() override;
  void OnPreOpen() override;
  void OnClose() override;
  void InitMsg() override;
  void ClearMsg() override;

  // Scroll the row into view and point at its button, on the next frame: open the window first.
  void FocusCarriageType(framework::CarriageType carriageType);
  void FocusCleaner();

  void FoodreshProcess();
  void OnGoldChange(const framework::Payload& objs);
  void ShowFocus(int index);
  void ShowCleanerFocus();
  void RecycleFocus();
  void ScrollToItem(engine::RectTransform& row);

  Built<Item_TypeCleaner> item_TypeCleaner;
  Built<Item_Type1> item_Type1;
  std::vector<Built<Item_Type2>> UnlockCarriage;
  engine::Handle<engine::Button> btnClose;
  engine::Handle<engine::ScrollRect> scrollRect;
  engine::Handle<engine::Image> Process;
  engine::Handle<engine::Text> textProcess;
  engine::Handle<engine::Object> focusGO;
  int focusVersion = 0;

 private:
  void PutFocus(ButtonProxy& button, engine::RectTransform* row);
};

}  // namespace game
