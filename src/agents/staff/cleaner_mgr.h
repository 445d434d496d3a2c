// The station cleaners of the loaded world. For now how many are hired and how many can be; hiring and the
// cleaning itself build on it.
#pragma once

#include "framework/core/singleton.h"

namespace game {

class CleanerMgr : public framework::Singleton<CleanerMgr> {
 public:
  static constexpr int MAX_COUNT = 4;

  [[nodiscard]] bool NoReachMax() const { return HasUnlockClearNum < MAX_COUNT; }

  int HasUnlockClearNum = 1;
};

}  // namespace game
