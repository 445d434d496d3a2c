// The waiters of the loaded world. For now the waiter line and what the next hire costs; the waiters themselves
// build on it.
#pragma once

#include "framework/core/singleton.h"
#include "train/model/carriage_mgr.h"

namespace game {

class WaiterMgr : public framework::Singleton<WaiterMgr> {
 public:
  // The loaded world's waiter line, or null.
  [[nodiscard]] CarriageUpgradeInfo* GetWaiterInfo() const {
    for (const auto& carriage :
         CarriageMgr::Instance().GetCurCarriageWorldInfo().Carriages(framework::CarriageType::Waiter))
      for (CarriageUpgradeInfo* line : carriage->GetCarriageUpgradeInfo(framework::CarriageUpgradeType::Waiter))
        return line;
    return nullptr;
  }
  [[nodiscard]] double GetCurUnlockDiamond() const {
    const CarriageUpgradeInfo* line = GetWaiterInfo();
    return line ? line->cost : 0;
  }
  [[nodiscard]] int HasUnlockNum() const {
    const CarriageUpgradeInfo* line = GetWaiterInfo();
    return line ? line->Level() : 0;
  }
};

}  // namespace game
