/*
 * Switches the game between its sets of windows, starts the battle with the main screen, and
 * resets the sound settings once per application version. SwitchState drives BattleMgr, while
 * FixOldVersionChange works on its own through a saved flag.
 */
#include "app/game_state.h"

#include "engine/core/engine.h"
#include "framework/save/local_save.h"
#include "framework/sound/settings_mgr.h"
#include "framework/window/window_mgr.h"
#include "screens/main/main_window.h"
#include "screens/top/small_windows.h"
#include "screens/top/top_data_window.h"
#include "train/world/player_mgr.h"
#include "train/world/world_mgr.h"

namespace app {

void GameStateMgr::SwitchState(GameState state) {
  engine::Log& log = engine::Engine::Current().log();
  // Switching from Main to Main is logged but still carried out: preState becomes Main too, the
  // windows are closed and opened again, and the battle is started again.
  if (state == curState) log.Error("The Same State, Please Check Code");
  preState = curState;
  curState = state;
  auto& windows = framework::WindowMgr::Instance();
  // Each state's number doubles as a window group. The closing must come before the switch below,
  // or it could close windows that were just opened.
  for (const auto& entry : EnumEntries(GameState{})) windows.CloseGroupWindow(static_cast<int>(entry.value));
  switch (state) {
    case GameState::Loading:
      windows.OpenWindow<game::LoadingWindow>();
      break;
    case GameState::Main:
      windows.OpenWindow<game::MainWindow>();
      windows.OpenWindow<game::TopDataWindow>();
      BattleMgr::Instance().StartBattle();
      break;
    case GameState::None:
    case GameState::Battle:
    case GameState::GameOver:
      break;
    default:
      log.Error("Undefined:{}", static_cast<int>(state));
  }
}

void BattleMgr::StartBattle() {
  game::WorldMgr::Instance().StartBattle();
  game::PlayerMgr::Instance().StartBattle();
  // Set last, so the state reads Game only after both managers have started.
  state = BattleState::Game;
}

std::string_view FixOldVersionChange::GetAPPVersion() { return ZZ_VERSION; }

// The version is part of the key, so a new version finds no saved flag and runs the fix again.
std::string FixOldVersionChange::GetSaveKey() { return "FixOldVersion_" + std::string(GetAPPVersion()); }

void FixOldVersionChange::Init() {
  const std::string key = GetSaveKey();
  const bool done = framework::LocalSave::GetBool(key, false);
  engine::Engine::Current().log().Info("VerSionSaveKey:{0}  HasEffect:{1}", key, done);
  if (done) return;
  // The flag is saved before the fix, which overwrites the player's own choices and so must not
  // repeat at later starts.
  framework::LocalSave::SetBool(key, true);
  FixLogit();
}

void FixOldVersionChange::FixLogit() {
  auto& settings = framework::SettingsMgr::Instance();
  settings.SetOpenMusic(true);
  settings.SetOpenSound(true);
  settings.SetOpenVibrate(false);
}

}  // namespace app
