// The platform level of the loaded world, 0 to 12: what raising it costs, and how many passengers wait on the
// platform at each station.
#pragma once

#include <string>
#include <string_view>

#include "framework/bus/payload.h"
#include "framework/core/singleton.h"

namespace game {

class UpgradeMgr : public framework::Singleton<UpgradeMgr> {
 public:
  static constexpr std::string_view RewardPlusLv_SAVE_KEY = "RewardPlusLv_SAVE_KEY";
  static constexpr int MaxLv = 12;
  static constexpr int DefaultLV = 0;
  static constexpr int customerMinCount = 3;

  // Loads the loaded world's level, and the new world's on each world change.
  void Init();

  [[nodiscard]] int RewardPlusLv() const { return _RewardPlusLv; }
  // Saves under the loaded world's key.
  void SetRewardPlusLv(int level);
  [[nodiscard]] static std::string GetRewardPlusLv_SAVE_KEY(int world);

  [[nodiscard]] int GetCost() const;
  // A fixed factor on every passenger payment.
  [[nodiscard]] float GetRewardMul() const { return 1; }
  [[nodiscard]] int PreTimeCustomerFixedNum() const { return customerMinCount + _RewardPlusLv; }
  // The fixed number give or take one, drawn anew each call.
  [[nodiscard]] float PreTimeCustomerNum() const;
  // "2~4": the range the management screen shows.
  [[nodiscard]] std::string GetPreTimeCustomerNum() const;
  [[nodiscard]] bool NoReachMax() const { return _RewardPlusLv < MaxLv; }
  [[nodiscard]] bool HasAnyCanUpgrade() const;
  // Pays and raises the level; false at the top or without the coins.
  bool TryUpgrade();
  void Reset();
  void CheatAllUnlock();

  void OnWorldChange(const framework::Payload& objs);

 private:
  void Load(int world);

  int _RewardPlusLv = DefaultLV;
};

}  // namespace game
