// How many worlds the world map shows: three at first, then each world as far as the last one unlocked.
#pragma once

#include <string_view>

#include "framework/core/singleton.h"

namespace game {

class WorldSwitchMgr : public framework::Singleton<WorldSwitchMgr> {
 public:
  static constexpr std::string_view HasShowWorldNum_SAVE_KEY = "HasShowWorldNum_SAVE_KEY";
  static constexpr int DefaultShowWorldNum = 3;

  void Init();
  [[nodiscard]] int HasShowWorldNum() const { return _HasShowWorldNum; }
  // Saves.
  void SetHasShowWorldNum(int count);
  // Shows the world when it lies beyond the map's reach.
  void WhenWorldUnlock(int world);
  [[nodiscard]] bool HasNextUnlockWorld() const;
  [[nodiscard]] bool isSHowMes(int world) const { return _HasShowWorldNum >= world; }
  void Reset() { SetHasShowWorldNum(DefaultShowWorldNum); }

 private:
  int _HasShowWorldNum = DefaultShowWorldNum;
};

}  // namespace game
