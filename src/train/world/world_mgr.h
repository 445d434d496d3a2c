// The loaded world and the ride cycle between stations. For now only which world is loaded: the ride cycle,
// world change and reset build on it.
#pragma once

#include <string_view>

#include "framework/core/singleton.h"

namespace game {

// The ride cycle's state, read by many views.
enum class MoveState { Arrive = 0, Move = 1, EnterStation = 2 };

class WorldMgr : public framework::Singleton<WorldMgr> {
 public:
  static constexpr std::string_view CurIndex_SAVE_KEY = "CurIndex_SAVE_KEY";

  // Reads the saved world. A number outside 1 to 9 (not written by the game) loads as world 1, with a warning.
  void LoadCurWorldIndex();
  // The scene model of the loaded world: 1 meadow, 2 desert, 3 snow.
  [[nodiscard]] int ModelIndex() const;

  int CurWorldIndex = 1;
  MoveState TrainMoveState = MoveState::Arrive;
};

}  // namespace game
