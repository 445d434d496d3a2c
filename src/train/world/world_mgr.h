// The loaded world and the ride cycle between stations. For now only which world is loaded: the ride cycle,
// world change and reset build on it.
#pragma once

#include <string_view>

#include "framework/core/singleton.h"

namespace game {

class WorldMgr : public framework::Singleton<WorldMgr> {
 public:
  enum class TrainMoveState { Arrive, Move, EnterStation };

  static constexpr std::string_view CurIndex_SAVE_KEY = "CurIndex_SAVE_KEY";

  // Reads the saved world. A number outside 1 to 9 (not written by the game) loads as world 1, with a warning.
  void LoadCurWorldIndex();
  // The scene model of the loaded world: 1 meadow, 2 desert, 3 snow.
  [[nodiscard]] int ModelIndex() const;

  int CurWorldIndex = 1;
  // Where the ride cycle stands; beds wait on it to pay at the next station.
  TrainMoveState moveState = TrainMoveState::Arrive;
};

}  // namespace game
