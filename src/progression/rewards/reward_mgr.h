// The timed boosts and rewards. For now the boosts' remaining time and the multipliers read from it; granting,
// counting down and the ad offers build on this.
#pragma once

#include <array>

#include "framework/core/enum_names.h"
#include "framework/core/singleton.h"

namespace game {

// clang-format off
#define GAME_REWARD_ITEM_TYPES(X) \
  X(Manager, 0) X(ProfitUp, 1) X(SpeedUp, 2) X(IncomeUp, 3) X(MoneyUp, 4) X(RichMan, 5) X(ShowUnlockWaiter, 6)
// clang-format on
FRAMEWORK_ENUM(RewardItemType, GAME_REWARD_ITEM_TYPES)

class RewardMgr : public framework::Singleton<RewardMgr> {
 public:
  static constexpr float kBoostFactor = 2;
  static constexpr int kKindCount = 7;

  [[nodiscard]] float GetIncomeMul() const { return Running(RewardItemType::IncomeUp) ? kBoostFactor : 1; }
  [[nodiscard]] float GetProfitUp() const { return Running(RewardItemType::ProfitUp) ? kBoostFactor : 1; }
  [[nodiscard]] float GetSpeedMul() const { return Running(RewardItemType::SpeedUp) ? kBoostFactor : 1; }
  // What an ad reward is worth in coins: the world's income rate times its beds, times five.
  [[nodiscard]] double GetFlyRewardGold() const;

  // Seconds each boost still runs, by RewardItemType.
  std::array<float, kKindCount> leftTime{};

 private:
  [[nodiscard]] bool Running(RewardItemType type) const { return leftTime[static_cast<size_t>(type)] > 0; }
};

}  // namespace game
