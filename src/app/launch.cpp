#include "app/launch.h"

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
  game::MesUploadMgr::Instance().Init();
  game::OfflineModule::Instance().Init();
  framework::TimeMgr::Instance().Init();
  framework::ObjectPool::Instance().Init();
  BattleMgr::Instance().Init();
  game::CurrencyMgr::Instance().Init();
  game::TrainLineMgr::Instance().Init();
  game::NewShopMgr::Instance().Init();
  game::CameraMgr::Instance().Init();
  game::DayTimeMgr::Instance().Init();
  game::RewardMgr::Instance().Init();
  game::WorldSwitchMgr::Instance().Init();
  game::WorldMgr::Instance().Init();
  game::PassengerComplaintMgr::Instance().Init();
  game::CarriageMgr::Instance().Init();
  game::UpgradeMgr::Instance().Init();
  game::LuggageMgr::Instance().Init();
  game::NewCarriageViewMgr::Instance().Init();
  SetPauseGameFlow(framework::LocalSave::GetInt(GuideFirstCustomerSaveKey, 0) != 1);
  game::NewCustomerViewMgr::Instance().Init();
  game::LightMgr::Instance().Init();
  game::CleanerMgr::Instance().Init();
  game::WaiterMgr::Instance().Init();
  game::MissionMgr::Instance().Init();
  game::MyAdMgr::Instance().Init();
  game::OfflineMgr::Instance().Init();
  game::WorldMgr::Instance().DelayInit();
  GameStateMgr::Instance().SwitchState(GameState::Main);
  game::GuideChainMgr::Instance().init();
  game::RateMgr::Instance().Init();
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
  const double now = Eng().time().unscaledTime();
  if (now - lastFlush_ >= kFlushSeconds) {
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
  game::OfflineModule::Instance().OnPause(!focus);
  if (!focus) framework::LocalSave::SaveAll();
}

}  // namespace app
