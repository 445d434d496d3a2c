/*
 * Forwards the engine's component callbacks to the manager singletons. The first Update runs
 * InitClient, which walks the StartStep list through Run, and then carries on into an ordinary
 * frame within the same call. The pause flag is kept in GameFlow and not in the component, so the
 * start-up step that sets it, the static accessors and Update share one value. LateUpdate and the
 * loss of focus turn the state those frames leave behind into saved data.
 */
#include "app/launch.h"

#include <algorithm>

#include "agents/passengers/new_customer_view_mgr.h"
#include "agents/staff/cleaner_mgr.h"
#include "agents/staff/waiter_mgr.h"
#include "app/game_state.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/store/store.h"
#include "framework/core/co_delegator.h"
#include "framework/core/game_flow.h"
#include "framework/core/string_format.h"
#include "framework/lang/language_mgr.h"
#include "framework/pool/object_pool.h"
#include "framework/save/local_save.h"
#include "framework/sound/settings_mgr.h"
#include "framework/sound/sound_mgr.h"
#include "framework/tables/ref_data_mgr.h"
#include "framework/time/delay_call_back_mgr.h"
#include "framework/time/ease.h"
#include "framework/time/time_mgr.h"
#include "progression/complaints/passenger_complaint_mgr.h"
#include "progression/guide/guide_chain_mgr.h"
#include "progression/missions/mission_mgr.h"
#include "progression/offline/offline_mgr.h"
#include "progression/offline/offline_module.h"
#include "progression/rate/rate_mgr.h"
#include "progression/rewards/reward_mgr.h"
#include "progression/shop/new_shop_mgr.h"
#include "sdk/glue/mes_upload_mgr.h"
#include "sdk/glue/my_ad_mgr.h"
#include "train/camera/camera_mgr.h"
#include "train/daytime/day_time_mgr.h"
#include "train/daytime/light_mgr.h"
#include "train/economy/currency_mgr.h"
#include "train/economy/upgrade_mgr.h"
#include "train/equipment/luggage_mgr.h"
#include "train/layout/new_carriage_view_mgr.h"
#include "train/model/carriage_mgr.h"
#include "train/track/train_line_mgr.h"
#include "train/world/world_mgr.h"
#include "train/world/world_switch_mgr.h"

namespace app {
namespace {
engine::Engine& Eng() { return engine::Engine::Current(); }
}  // namespace

bool Launch::PauseGameFlow() { return framework::GameFlow::Instance().PauseGameFlow; }
void Launch::SetPauseGameFlow(bool paused) { framework::GameFlow::Instance().PauseGameFlow = paused; }

void Launch::Awake() {
  Eng().log().Info(" Launch Awake Begin......");
  Eng().log().Info(" ZAVorozEdir Version:0.2.7");
  framework::UseGameCulture();
  // The screen's wake lock and the frame rate's tie to the screen's refresh are the platform's, set when it
  // opens the window.
  if (!Get<framework::CoDelegator>()) object().Add<framework::CoDelegator>();
  // Added only when absent, so an object that already carries one does not get a second.
  if (!Get<framework::SoundMgr>()) object().Add<framework::SoundMgr>();
  Eng().scene().KeepOnClear(object());
  // The flush interval counts from here and not from zero. If the clock already stood at 100 s, a
  // zero would make the first LateUpdate flush at once; this way the first flush is due at 130 s.
  lastFlush_ = Eng().time().unscaledTime();
}

// The tables are loaded before the steps, so an Init called by a step can read them. Being static,
// this does not touch initialised_: calling it directly does not stop a Launch component from
// running it again at its first Update.
void Launch::InitClient() {
  GameStateMgr::Instance().SwitchState(GameState::Loading);
  framework::RefDataMgr::Instance().InitBasic();
  InitLogic();
}

namespace {

// Maps one step to one call. There is no default case, so a compiler that checks enum switches can
// point out a step that was added to StartStep but not here.
void Run(StartStep step) {
  switch (step) {
    case StartStep::LanguageMgr:
      return framework::LanguageMgr::Instance().Init();
    case StartStep::SettingsMgr:
      return framework::SettingsMgr::Instance().Init();
    case StartStep::MesUploadMgr:
      return game::MesUploadMgr::Instance().Init();
    case StartStep::OfflineModule:
      return game::OfflineModule::Instance().Init();
    case StartStep::TimeMgr:
      return framework::TimeMgr::Instance().Init();
    case StartStep::ObjectPool:
      return framework::ObjectPool::Instance().Init();
    case StartStep::BattleMgr:
      return BattleMgr::Instance().Init();
    case StartStep::CurrencyMgr:
      return game::CurrencyMgr::Instance().Init();
    case StartStep::TrainLineMgr:
      return game::TrainLineMgr::Instance().Init();
    case StartStep::NewShopMgr:
      return game::NewShopMgr::Instance().Init();
    case StartStep::CameraMgr:
      return game::CameraMgr::Instance().Init();
    case StartStep::DayTimeMgr:
      return game::DayTimeMgr::Instance().Init();
    case StartStep::RewardMgr:
      return game::RewardMgr::Instance().Init();
    case StartStep::WorldSwitchMgr:
      return game::WorldSwitchMgr::Instance().Init();
    case StartStep::CurWorldIndex:
      return game::WorldMgr::Instance().LoadCurWorldIndex();
    case StartStep::WorldMgr:
      return game::WorldMgr::Instance().Init();
    case StartStep::PassengerComplaintMgr:
      return game::PassengerComplaintMgr::Instance().Init();
    case StartStep::CarriageMgr:
      return game::CarriageMgr::Instance().Init();
    case StartStep::UpgradeMgr:
      return game::UpgradeMgr::Instance().Init();
    case StartStep::LuggageMgr:
      return game::LuggageMgr::Instance().Init();
    case StartStep::NewCarriageViewMgr:
      return game::NewCarriageViewMgr::Instance().Init();
    case StartStep::PauseGameFlow:
      // Only a saved 1 lets the game flow run. A new player has no such key, gets the default 0,
      // and since 0 != 1 the game starts paused.
      return Launch::SetPauseGameFlow(framework::LocalSave::GetInt(Launch::GuideFirstCustomerSaveKey, 0) != 1);
    case StartStep::NewCustomerViewMgr:
      return game::NewCustomerViewMgr::Instance().Init();
    case StartStep::LightMgr:
      return game::LightMgr::Instance().Init();
    case StartStep::CleanerMgr:
      return game::CleanerMgr::Instance().Init();
    case StartStep::WaiterMgr:
      return game::WaiterMgr::Instance().Init();
    case StartStep::MissionMgr:
      return game::MissionMgr::Instance().Init();
    case StartStep::MyAdMgr:
      return game::MyAdMgr::Instance().Init();
    case StartStep::OfflineMgr:
      return game::OfflineMgr::Instance().Init();
    case StartStep::WorldDelayInit:
      return game::WorldMgr::Instance().DelayInit();
    case StartStep::MainState:
      return GameStateMgr::Instance().SwitchState(GameState::Main);
    case StartStep::GuideChainMgr:
      return game::GuideChainMgr::Instance().init();
    case StartStep::RateMgr:
      return game::RateMgr::Instance().Init();
    case StartStep::FixOldVersionChange:
      return FixOldVersionChange::Instance().Init();
    case StartStep::Music:
      return framework::SoundMgr::Instance().PlayMusic("bgm");
    // Count marks the end of the list; both loops stop before it, and the case only completes the
    // switch.
    case StartStep::Count:
      return;
  }
}

}  // namespace

// Counting up from 0 works because the enumerators have no explicit values. Moving a line in
// StartStep therefore moves the step in the start-up, with nothing to change here.
void Launch::InitLogic() {
  for (int step = 0; step < static_cast<int>(StartStep::Count); ++step) Run(static_cast<StartStep>(step));
}

// Loops over the whole enum and looks each step up in the list, so {Music, LanguageMgr} still runs
// LanguageMgr first, a step named twice runs once, and an empty list runs nothing. Unlike
// InitClient, it neither enters the loading state nor loads the tables.
void Launch::InitOnly(std::initializer_list<StartStep> chosen) {
  for (int step = 0; step < static_cast<int>(StartStep::Count); ++step)
    if (std::ranges::find(chosen, static_cast<StartStep>(step)) != chosen.end()) Run(static_cast<StartStep>(step));
}

void Launch::Update() {
  if (!initialised_) {
    // Set before the call, so an Update reached from within the start-up does not start it again.
    initialised_ = true;
    InitClient();
  }
  // Read after the start-up, so the PauseGameFlow step already counts in the first frame. The
  // value is kept for the whole frame: if an animation's callback changes the flag below, the
  // other branch is taken only from the next frame.
  const bool paused = PauseGameFlow();
  framework::EaseAnimMgr::Instance().Update();
  if (paused) {
    framework::DelayCallBackMgr::Instance().Update();
    game::GuideChainMgr::Instance().Update();
    return;
  }
  game::CarriageMgr::Instance().Update();
  framework::DelayCallBackMgr::Instance().Update();
  game::WorldMgr::Instance().Update();
  game::RewardMgr::Instance().Update();
  game::DayTimeMgr::Instance().Update();
  framework::TimeMgr::Instance().Update();
  game::NewCarriageViewMgr::Instance().Update();
  game::TrainLineMgr::Instance().Update();
  game::NewCustomerViewMgr::Instance().OnUpdate();
  game::CleanerMgr::Instance().OnUpdate();
  game::WaiterMgr::Instance().OnUpdate();
  game::GuideChainMgr::Instance().Update();
  game::LuggageMgr::Instance().Update();
}

void Launch::LateUpdate() {
  game::CameraMgr::Instance().LateUpdate();
  // Unscaled time keeps the flushes coming while the time scale is 0, and they also go on while
  // the game flow is paused, since LateUpdate does not look at the flag.
  const double now = Eng().time().unscaledTime();
  if (now - lastFlush_ >= kFlushSeconds) {
    // The next interval starts at the actual flush: one made at 30.4 s puts the next at 60.4 s or
    // later, and a long stall leads to one flush, not several.
    lastFlush_ = now;
    framework::LocalSave::SaveInBackground();
  }
}

void Launch::OnApplicationQuit() {
  // It writes the offline date, so it comes before the engine's flush, which follows every quit step. A quit
  // while paused keeps the date of the pause.
  game::OfflineModule::Instance().OnPause(true);
}

void Launch::OnApplicationFocus(bool focus) {
  // Called before SaveAll, so the offline date it writes on losing focus is part of that save.
  // Regaining focus passes false and saves nothing here.
  game::OfflineModule::Instance().OnPause(!focus);
  if (!focus) framework::LocalSave::SaveAll();
}

}  // namespace app
