// Which set of screens is up, and the small pieces around the start-up: the battle state, the one-time settings
// fix of a new version, and the debugging leftovers.
#pragma once

#include <string>
#include <string_view>

#include "framework/core/enum_names.h"
#include "framework/core/singleton.h"

namespace app {

#define APP_GAME_STATES(X) X(None, 0) X(Loading, 1) X(Main, 2) X(Battle, 3) X(GameOver, 4)
FRAMEWORK_ENUM(GameState, APP_GAME_STATES)

enum class BattleState { Wait = 0, Game = 1, Pause = 2, WaitRevive = 3, GameOver = 4 };

class GameStateMgr : public framework::Singleton<GameStateMgr> {
 public:
  void Init() {}
  void Clear() {}
  // Closes the open windows of groups 0 to 4, then opens the state's windows: the loading window for Loading,
  // the main screen and the top bar for Main (and starts the battle). Switching to the current state logs and
  // goes on.
  void SwitchState(GameState state);

  GameState curState = GameState::None;
  GameState preState = GameState::None;
};

class BattleMgr : public framework::Singleton<BattleMgr> {
 public:
  void Init() {}
  void InitMsg() {}
  void Clear() {}
  void ClearMsg() {}
  void StartBattle();

  BattleState state = BattleState::Wait;
};

// The first start of every new application version switches music and sound on and vibration off, once.
class FixOldVersionChange : public framework::Singleton<FixOldVersionChange> {
 public:
  void Init();
  void FixLogit();
  [[nodiscard]] static std::string GetSaveKey();
  [[nodiscard]] static std::string_view GetAPPVersion();
};

// A sink for diagnostics that nobody reads: callers build texts for it that appear nowhere.
class GameDebug {
 public:
  static constexpr std::string_view EnableDelelopeTest_SAVE_KEY = "EnableDelelopeTest_SAVE_KEY";
  static void LogError(std::string_view /*value*/) {}
  [[nodiscard]] static bool EnableDelelopeTest() { return false; }
};

struct Constant {
  static constexpr float UpgradeShadowAppearTime = 10;
};

}  // namespace app
