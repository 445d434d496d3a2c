#include "app/launch.h"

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
#include "train/camera/camera_mgr.h"
#include "train/daytime/day_time_mgr.h"
#include "train/daytime/light_mgr.h"
#include "train/economy/currency_mgr.h"
#include "train/economy/upgrade_mgr.h"
#include "train/equipment/luggage_mgr.h"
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
  // The screen never sleeps and frames follow the screen's refresh (the quality's vsync count of 1).
  if (!Get<framework::CoDelegator>()) object().Add<framework::CoDelegator>();
  if (!Get<framework::SoundMgr>()) object().Add<framework::SoundMgr>();
  Eng().scene().KeepOnClear(object());
  lastFlush_ = Eng().time().unscaledTime();
}

void Launch::InitClient() {
  GameStateMgr::Instance().SwitchState(GameState::Loading);
  framework::RefDataMgr::Instance().InitBasic();
  InitLogic();
}

void Launch::InitLogic() {
  framework::LanguageMgr::Instance().Init();
  framework::SettingsMgr::Instance().Init();
  // MesUploadMgr.Init
  // OfflineModule.Init
  framework::TimeMgr::Instance().Init();
  framework::ObjectPool::Instance().Init();
  BattleMgr::Instance().Init();
  game::CurrencyMgr::Instance().Init();
  game::TrainLineMgr::Instance().Init();
  // NewShopMgr.Init
  game::CameraMgr::Instance().Init();
  game::DayTimeMgr::Instance().Init();
  // RewardMgr.Init
  game::WorldSwitchMgr::Instance().Init();
  game::WorldMgr::Instance().Init();
  // PassengerComplaintMgr.Init
  game::CarriageMgr::Instance().Init();
  game::UpgradeMgr::Instance().Init();
  game::LuggageMgr::Instance().Init();
  // NewCarriageViewMgr.Init
  SetPauseGameFlow(framework::LocalSave::GetInt(GuideFirstCustomerSaveKey, 0) != 1);
  // NewCustomerViewMgr.Init
  game::LightMgr::Instance().Init();
  // CleanerMgr.Init
  // WaiterMgr.Init
  // MissionMgr.Init
  // MyAdMgr.Init
  // OfflineMgr.Init
  game::WorldMgr::Instance().DelayInit();
  GameStateMgr::Instance().SwitchState(GameState::Main);
  // GuideChainMgr.init
  // RateMgr.Init
  FixOldVersionChange::Instance().Init();
  framework::SoundMgr::Instance().PlayMusic("bgm");
}

void Launch::Update() {
  if (!initialised_) {
    initialised_ = true;
    InitClient();
  }
  const bool paused = PauseGameFlow();
  framework::EaseAnimMgr::Instance().Update();
  if (paused) {
    framework::DelayCallBackMgr::Instance().Update();
    // GuideChainMgr.Update
    return;
  }
  game::CarriageMgr::Instance().Update();
  framework::DelayCallBackMgr::Instance().Update();
  game::WorldMgr::Instance().Update();
  // RewardMgr.Update
  game::DayTimeMgr::Instance().Update();
  framework::TimeMgr::Instance().Update();
  // NewCarriageViewMgr.Update
  game::TrainLineMgr::Instance().Update();
  // NewCustomerViewMgr.OnUpdate
  // CleanerMgr.OnUpdate
  // WaiterMgr.OnUpdate
  // GuideChainMgr.Update
  game::LuggageMgr::Instance().Update();
}

void Launch::LateUpdate() {
  game::CameraMgr::Instance().LateUpdate();
  const double now = Eng().time().unscaledTime();
  if (now - lastFlush_ >= kFlushSeconds) {
    lastFlush_ = now;
    framework::LocalSave::SaveAll();
  }
}

void Launch::OnApplicationQuit() {
  // OfflineModule.OnPause(true): it writes the offline date, so it comes before the engine's flush, which
  // follows every quit step. A quit while paused keeps the date of the pause.
}

void Launch::OnApplicationFocus(bool focus) {
  // OfflineModule.OnPause(!focus)
  if (!focus) framework::LocalSave::SaveAll();
}

}  // namespace app
