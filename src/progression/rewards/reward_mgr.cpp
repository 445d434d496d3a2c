#include "progression/rewards/reward_mgr.h"

#include "train/model/carriage_mgr.h"

namespace game {

namespace {
constexpr double kFlyRewardFactor = 5;
}

double RewardMgr::GetFlyRewardGold() const {
  auto& carriages = CarriageMgr::Instance();
  return carriages.GetAllIncome() * carriages.HasBedNum() * kFlyRewardFactor;
}

}  // namespace game
