// The timed boosts and the rotating ad offer. A boost is a countdown in seconds of play (global, saved every
// frame it runs); while it runs its multiplier is 2. Ads add 180 s, the shop's profit item its minutes. Every
// 60 s of unpaused play one of the money, income and speed offers comes up on the bottom panel; the boosts count
// down only while the game flow runs, so nothing passes while the program is closed or the tutorial pauses it.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "framework/bus/payload.h"
#include "framework/core/enum_names.h"
#include "framework/core/singleton.h"

namespace game {

// clang-format off
#define GAME_REWARD_ITEM_TYPES(X) \
  X(Manager, 0) X(ProfitUp, 1) X(SpeedUp, 2) X(IncomeUp, 3) X(MoneyUp, 4) X(RichMan, 5) X(ShowUnlockWaiter, 6)
// clang-format on
FRAMEWORK_ENUM(RewardItemType, GAME_REWARD_ITEM_TYPES)

// One boost timer. Every change of the seconds is written through to the store (no disk: the store flushes
// later), under a key made once.
class RewardItemInfo {
 public:
  static constexpr std::string_view REWARD_TIME = "REWARD_TIME";

  explicit RewardItemInfo(RewardItemType type);

  // One frame: counts down, reports every second and at the end.
  void Update(float deltaTime);
  void AddRewardTime(float seconds);
  [[nodiscard]] float RewardTime() const { return rewardTime; }
  [[nodiscard]] bool Running() const { return rewardTime > 0; }

  RewardItemType rewardType;

 private:
  void SetRewardTime(float seconds);

  float rewardTime = 0;
  float curTime = 0;  // seconds since the last progress message
  std::string saveKey_;
};

class RewardMgr : public framework::Singleton<RewardMgr> {
 public:
  static constexpr float ProfiUpMul = 2;
  static constexpr float ToNextSHowTimeGap = 60;
  static constexpr float kAdBoostSeconds = 180;
  static constexpr int kSecondsPerShopMinute = 60;
  // The timers, in the order they are made and advanced.
  static constexpr std::array kTimerTypes{RewardItemType::Manager, RewardItemType::ProfitUp, RewardItemType::MoneyUp,
                                          RewardItemType::SpeedUp, RewardItemType::IncomeUp};
  // The offers, in rotation order.
  static constexpr std::array rewardItemTypes{RewardItemType::MoneyUp, RewardItemType::IncomeUp,
                                              RewardItemType::SpeedUp};

  RewardMgr();

  void Init();
  // Every frame while the game flow runs.
  void Update();

  // What an ad reward is worth in coins: the world's income figure times its beds, times five.
  [[nodiscard]] double GetFlyRewardGold() const;
  [[nodiscard]] float GetIncomeMul() const { return Mul(RewardItemType::IncomeUp); }
  [[nodiscard]] float GetProfitUp() const { return Mul(RewardItemType::ProfitUp); }
  [[nodiscard]] float GetSpeedMul() const { return Mul(RewardItemType::SpeedUp); }
  [[nodiscard]] float GetOfflineReward() const { return Mul(RewardItemType::Manager); }
  [[nodiscard]] float GetOfflineTime() const { return GetReawrdTime(RewardItemType::Manager); }
  // Seconds left; 0 for a type without a timer.
  [[nodiscard]] float GetReawrdTime(RewardItemType type) const;
  // Adds seconds to the type's timer, if it has one; a speed boost tells the agents.
  void AddReward(RewardItemType type, float boostTime);

  // The offer buttons report when they show and hide: an offer that no button shows (the main window was closed
  // or reopened) is lost, and the countdown starts again.
  void OfferShown(bool shown) { shownOffers += shown ? 1 : -1; }

  float ToNextSHowTime = ToNextSHowTimeGap;
  int showIndex = 0;
  int shownOffers = 0;

 private:
  [[nodiscard]] const RewardItemInfo* Find(RewardItemType type) const;
  [[nodiscard]] RewardItemInfo* Find(RewardItemType type);
  [[nodiscard]] float Mul(RewardItemType type) const;
  void InitData();
  void InitMsg();
  void UpdateShow(float deltaTime);
  // The next offer whose boost is not running, in one turn of the rotation; none when all three run.
  [[nodiscard]] bool GetShowIndexhowReward(RewardItemType& type);

  void OnAddRewardTime(const framework::Payload& objs);
  void OnHideRewardBtn(const framework::Payload& objs);
  void OnResetRewardLimitTime(const framework::Payload& objs);
  void OnShopReward(const framework::Payload& objs);

  std::array<RewardItemInfo, kTimerTypes.size()> rewardItemInfoDic;
};

}  // namespace game
