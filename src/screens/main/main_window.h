// The heads-up display that stays on screen while the player runs the train. It hosts five plain panels, each
// built once over one part of the window's layout: the clock (Root/Time), the bottom bar with the shop,
// mission, map and management buttons and the ad offers (Root/Bottom), the running boosts (Root/LeftPanel),
// the satisfaction face and its toast (Root/RightPanel), and the go-to-new-carriage button.
//
// Opening sets every panel up and registers its handlers; closing (after the close animation) releases them,
// so a closed HUD hears nothing and the next opening recomputes every badge.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/bus/payload.h"
#include "framework/bus/send.h"
#include "framework/tables/ref_rows.h"
#include "framework/window/window_mgr.h"
#include "screens/built.h"

namespace game {

class BottomAdItemVeiw;
class LeftItemView;
class MainGoToNewCarriageButton;
class MainOpinionCompleteView;
class MainSatisfactionButton;
class MainTimePanel;
class MissionInfo;

// The hint over the mission button: the mission that can be collected, else the first table mission. It is kept
// up to date but hidden on the main screen.
class MissionTipPanle : public engine::Live {
 public:
  explicit MissionTipPanle(engine::Object& item);

  void OnPreOpen();
  void OnClose() { ClearMsg(); }
  void InitMsg();
  void ClearMsg();
  void RefreshMission(const framework::Payload& objs);
  [[nodiscard]] MissionInfo* FinMinCostMission() const;
  void RefreshGuideMission();
  void OnMissionTipClick();
  void OpenMissionWin();

  engine::Handle<engine::Object> ItemGO;
  engine::Handle<engine::Button> btnMissionTip;
  engine::Handle<engine::Text> txtMissionTip;
  engine::Handle<engine::Object> Tip_Doing;
  engine::Handle<engine::Object> Tip_OK;
  engine::Handle<MissionInfo> TipMission;

 private:
  [[nodiscard]] std::array<framework::Subscription, 2> Subscriptions();
};

// The mission button with its red count of collectable missions.
class MissionUIProxy : public engine::Live {
 public:
  explicit MissionUIProxy(engine::Object& bottom);

  void OnPreOpen();
  void OnClose();
  void RefreshMissionState();
  void OnMissionValueChange(const framework::Payload& objs);
  void OnBtnMissionClick();
  void OnBtnMissionDetailsClick() {}

  engine::Handle<engine::Button> btnMisson;
  engine::Handle<engine::Button> btnMissonDetails;
  std::unique_ptr<MissionTipPanle> missionTipPanle;
  engine::Handle<engine::Object> RedTip;
  engine::Handle<engine::Text> txt_Tip;

 private:
  [[nodiscard]] std::array<framework::Subscription, 3> Subscriptions();
};

// The map button; its badge shows while the next world is affordable.
class MapBtnProxy : public engine::Live {
 public:
  explicit MapBtnProxy(engine::Object& item);

  void SetUp();
  void InitMsg();
  void ClearMsg();
  void SetOff() { ClearMsg(); }
  void CheckAnyWorldCanUnlock(const framework::Payload& objs = {});
  void OnGoldChange(const framework::Payload& objs = {});
  void CLick();

  engine::Handle<engine::Button> button;
  engine::Handle<engine::Object> tip;
  const framework::RefWorld* NexUnlockWorld = nullptr;

 private:
  [[nodiscard]] std::array<framework::Subscription, 7> Subscriptions();
};

// The management button; its badge shows while a cleaner, the platform or a carriage is affordable.
class ManageBtnProxy : public engine::Live {
 public:
  explicit ManageBtnProxy(engine::Object& item);

  void SetUp();
  void InitMsg();
  void ClearMsg();
  void SetOff() { ClearMsg(); }
  void CheckShowTip(const framework::Payload& objs = {});
  [[nodiscard]] static bool HasAnyCanUpgrade();
  void CLick();

  engine::Handle<engine::Button> button;
  engine::Handle<engine::Object> tip;

 private:
  [[nodiscard]] std::array<framework::Subscription, 2> Subscriptions();

  std::optional<engine::Listeners<>::Id> clickId_;
};

class MainBottomPanel : public engine::Live {
 public:
  explicit MainBottomPanel(engine::Object& item);
  ~MainBottomPanel() override;

  void SetData();
  void ClearData();
  void OnUpdate();
  void OnBtnShopClick();

  engine::Handle<engine::Object> ItemGO;
  engine::Handle<engine::Button> btnShop;
  std::unique_ptr<ManageBtnProxy> btnManager;
  std::vector<engine::Handle<BottomAdItemVeiw>> bottomAdViewList;
  std::unique_ptr<MissionUIProxy> missionUIProxy;
  std::unique_ptr<MapBtnProxy> mapBtnProxy;
};

class MainLeftPanel {
 public:
  explicit MainLeftPanel(engine::Object& item);

  void SetData();
  void ClearData();

  engine::Handle<engine::Object> ItemGO;
  std::vector<engine::Handle<LeftItemView>> leftItemView;
};

class MainRightPanel {
 public:
  explicit MainRightPanel(engine::Object& item);
  ~MainRightPanel();

  void SetData();
  void ClearData();
  void InitMsg();
  void ClearMsg();
  void OnWorldChange(const framework::Payload& objs);
  void SetVisible(bool visible);
  void OnUpdate();

  engine::Handle<engine::Object> ItemGO;
  Built<MainSatisfactionButton> btnOpenSatisfactionWindow;
  Built<MainOpinionCompleteView> opinionCompleteView;
};

class MainWindow : public framework::BaseWindowWrapper<MainWindow> {
 public:
  MainWindow();
  MainWindow(const MainWindow& other);  // from the template: the copy builds its own panels
  ~MainWindow() override;

  void InitCtrl() override;
  void OnPreOpen() override;
  void InitMsg() override;
  void ClearMsg() override;
  void OnClose() override;
  void Update() override;

  Built<MainTimePanel> mainTimePanel;
  Built<MainBottomPanel> mainBottomPanel;
  Built<MainLeftPanel> mainLeftPanel;
  Built<MainRightPanel> mainRightPanel;
  Built<MainGoToNewCarriageButton> goToNewCarriageButton;
};

}  // namespace game
