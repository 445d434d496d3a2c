// The window in which the player levels up the equipment and staff of one carriage: a grid of tiles, one per
// upgrade line, the detail of the chosen line with its price, a paid upgrade button and a free one for a
// rewarded ad. It sits low on the screen so the chosen model stays in view above it.
//
// The chosen line is not the window's: it is CarriageMgr's, changed only through SetChooseUpgrade, which the
// carriage models and the camera follow too. The window redraws when ChooseSelectChange comes back.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "framework/bus/payload.h"
#include "framework/bus/send.h"
#include "framework/window/window_mgr.h"
#include "screens/built.h"

namespace framework {
class ScaleAnim;
class SelectAnim;
}  // namespace framework

namespace game {

class CarriageInfo;
class CarriageUpgradeInfo;

// One tile of the grid: the line's icon, its level, a lock while it is not bought with a tip when it is
// affordable, and a selection mark that fades.
class UpgradeItemView : public engine::Live {
 public:
  static constexpr float kTipSeconds = 0.3f;

  explicit UpgradeItemView(engine::Object& tile);

  void SetData(CarriageUpgradeInfo* _info, bool _isSelect);
  void Refresh();
  void RefreshSelect();
  void ClearData();

  engine::Handle<engine::Object> ItemGO;
  engine::Handle<CarriageUpgradeInfo> UpgradeInfo;
  engine::Handle<engine::Button> btnSelect;
  std::vector<engine::Handle<engine::Image>> imgIconList;
  engine::Handle<engine::Text> txtLevel;
  engine::Handle<engine::Object> lockGO;
  engine::Handle<framework::SelectAnim> lockSelect;
  engine::Handle<engine::Object> upgradeGO;
  engine::Handle<framework::SelectAnim> upgradeSelect;
  bool isSelect = false;
  engine::Handle<engine::Object> arrowGO;
  engine::Handle<engine::Object> TipUnlock;
  bool LogCurShowTip = false;

 private:
  [[nodiscard]] framework::SelectAnim* CurrentSelect() const;
  void RefreshTipUnlock();
};

// The chosen line's income and the carriage's, each with the gain of the next level in green.
class UpgradeIncomePanel {
 public:
  static constexpr const char* ITEM_INCOME_PATH = "Root/Upgrade/Detailed/txtIncome";
  static constexpr const char* ALL_INCOME_ROOT_PATH = "Root/AllIncome";
  static constexpr const char* ALL_INCOME_PATH = "Root/AllIncome/txtIncome";
  static constexpr const char* INCOME_FORMAT = "{0}<color=#7DAB38>{1}</color>";
  static constexpr double INCOME_DISPLAY_MULTIPLIER = 10;

  void Init(engine::Object& window);
  void Refresh(const CarriageInfo* carriage, const CarriageUpgradeInfo* line);
  void OnUpgrade(const CarriageInfo* carriage, const CarriageUpgradeInfo* line);
  void OnClose();

  engine::Handle<engine::Text> m_itemIncome;
  engine::Handle<engine::Text> m_allIncome;
  std::string m_allIncomeFormat;
  engine::Handle<framework::ScaleAnim> m_allIncomeScaleAnim;
};

class UpgradeWindow : public framework::BaseWindowWrapper<UpgradeWindow> {
 public:
  static constexpr const char* ADBtnTip = "Level+{0}";
  static constexpr int kColumns = 5;
  static constexpr float kReChooseDelay = 0.35f;

  ~UpgradeWindow() override;

  void InitCtrl() override;
  void OnPreOpen() override;
  void InitMsg() override;
  void ClearMsg() override;
  void OnClose() override;

  // Called right after the window is opened. `_initialUpgradeInfo` may be null or a line of another carriage:
  // then the first line is chosen.
  void SetData(CarriageInfo* _carriageInfo, CarriageUpgradeInfo* _initialUpgradeInfo);
  void GoNext();
  void CallClose() { OnBtnCloseClick(); }
  // Levels an ad grants: as many as the fly-reward gold pays for in a row, at least one; 0 at the maximum.
  [[nodiscard]] static int GetADUpgradeLevel(CarriageUpgradeInfo* line);
  // The levels whose prices, taken in order, add up to at most `gold`, no more than `levelsLeft`; at least 1.
  [[nodiscard]] static int FreeLevelCount(std::span<const double> prices, int levelsLeft, double gold);

  void OnBtnCloseClick();
  void OnBtnUpgradeClick();
  void OnBtnADUpgradeClick();
  void SuccessAD();
  void OnGoldChange(const framework::Payload& objs);
  void OnCarriageUpgrade(const framework::Payload& objs);
  void OnChooseSelectChange(const framework::Payload& objs);
  void RefreshDetail();
  void RefreshProgress();

  engine::Handle<engine::Text> txtTitle;
  engine::Handle<engine::Button> btnClose;
  engine::Handle<engine::Text> txtProgress;
  engine::Handle<engine::Image> imgFill;
  engine::Handle<engine::Text> txtName;
  engine::Handle<engine::Image> imgIcon;
  engine::Handle<engine::Text> txtDes;
  engine::Handle<engine::Text> txtLevel;
  engine::Handle<engine::Object> upgradeTR;
  engine::Handle<engine::Text> txtCost;
  engine::Handle<engine::Image> imgCostType;
  engine::Handle<engine::Object> imgMax;
  engine::Handle<engine::Button> btnUpgrade;
  engine::Handle<engine::Image> btnUpgradeImage;
  engine::Handle<engine::ShadowEffect> shadowUpgrade;
  engine::Handle<engine::Button> btnADUpgrade;
  engine::Handle<engine::Text> txtADBtnTip;
  engine::Handle<engine::Image> imgIncomeIcon;
  engine::Handle<engine::Object> particleSystem_Money;
  engine::Handle<engine::ScrollRect> sr;
  engine::Handle<engine::RectTransform> transListParent;
  engine::Handle<engine::Object> itemTemplate;
  Built<UpgradeIncomePanel> m_incomePanel;
  engine::Handle<CarriageInfo> currentCarriageInfo;
  engine::Handle<CarriageUpgradeInfo> initialUpgradeInfo;
  std::vector<Built<UpgradeItemView>> useItemList;
  std::vector<Built<UpgradeItemView>> waitItemList;
  engine::RoutineHandle CoWaitMove;
  int createIndex = 0;

 private:
  [[nodiscard]] std::array<framework::Subscription, 4> Subscriptions();

  void InitList();
  void RecycleTiles();
  void ChangeTxtADBtnTip();
  void StopReChoose();
};

}  // namespace game
