// The player's side of the game state. The game keeps nothing here; the start of play still calls it.
#pragma once

#include "framework/core/singleton.h"

namespace game {

class PlayerMgr : public framework::Singleton<PlayerMgr> {
 public:
  void Init() {}
  void InitMsg() {}
  void Clear() {}
  void ClearMsg() {}
  void OnUpdate() {}
  void StartBattle() {}
};

}  // namespace game
