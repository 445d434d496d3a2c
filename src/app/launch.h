// The game's composition root: the one scene component that starts the game, initialises every manager in a
// fixed order, and drives them every frame in a fixed order. Managers have no frame callbacks of their own, so
// the order here is the order of the whole simulation. It outlives scene loads.
//
// Start-up: when made, it adds the routine runner and the sound manager beside itself; at its first frame it
// opens the loading window, loads the tables and runs every StartStep in its order. Every frame it advances the eased
// animations, then either only the delayed calls and the tutorial (while the game flow is paused for the first
// tutorial) or the whole order. The saved keys are flushed when focus is lost, on quit after the quit steps, and every
// 30 s at the end of a frame, so a crash loses at most that much.
#pragma once

#include <initializer_list>
#include <string_view>

#include "engine/core/component.h"
#include "framework/core/singleton.h"

namespace app {

// The steps of the game's start-up, in their order: the order is this list's and no one else's.
enum class StartStep {
  LanguageMgr,
  SettingsMgr,
  MesUploadMgr,
  OfflineModule,
  TimeMgr,
  ObjectPool,
  BattleMgr,
  CurrencyMgr,
  TrainLineMgr,
  NewShopMgr,
  CameraMgr,
  DayTimeMgr,
  RewardMgr,
  WorldSwitchMgr,
  CurWorldIndex,  // the saved world, which WorldMgr reads again; a start without the world's scene needs only this
  WorldMgr,
  PassengerComplaintMgr,
  CarriageMgr,
  UpgradeMgr,
  LuggageMgr,
  NewCarriageViewMgr,
  PauseGameFlow,  // held while the first tutorial is not done
  NewCustomerViewMgr,
  LightMgr,
  CleanerMgr,
  WaiterMgr,
  MissionMgr,
  MyAdMgr,
  OfflineMgr,
  WorldDelayInit,
  MainState,  // opens the main screen and the top bar
  GuideChainMgr,
  RateMgr,
  FixOldVersionChange,
  Music,
  Count
};

class Launch : public engine::Component {
 public:
  static constexpr std::string_view GuideFirstCustomerSaveKey = "GuideFirstCustomer";
  static constexpr double kFlushSeconds = 30;

  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnApplicationQuit() override;
  void OnApplicationFocus(bool focus) override;

  static void InitClient();
  static void InitLogic();
  // Runs the chosen steps in the start-up's order, whatever the order they are named in: a test that needs only
  // part of the game starts it as the game does.
  static void InitOnly(std::initializer_list<StartStep> chosen);

  static bool PauseGameFlow();
  static void SetPauseGameFlow(bool paused);

 private:
  bool initialised_ = false;
  double lastFlush_ = 0;  // unscaled seconds
};

}  // namespace app
