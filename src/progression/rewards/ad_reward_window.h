// The rewarded-ad offer window.
#pragma once

#include "framework/window/window_mgr.h"
#include "progression/rewards/reward_mgr.h"

namespace game {

class ADRewardWindow : public framework::BaseWindowWrapper<ADRewardWindow> {
 public:
  RewardItemType rewardItemType = RewardItemType::MoneyUp;
};

}  // namespace game
