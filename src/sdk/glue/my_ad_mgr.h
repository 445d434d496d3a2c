// The game's ad placements. For now the interstitial request, which shows nothing until the ad layer is joined.
#pragma once

#include <functional>

#include "framework/core/enum_names.h"
#include "framework/core/singleton.h"

namespace game {

// clang-format off
#define GAME_INTER_AD_TYPES(X) X(None, 0) X(CarriageUpgrade, 1)
// clang-format on
FRAMEWORK_ENUM(InterADType, GAME_INTER_AD_TYPES)

// clang-format off
#define GAME_AD_TYPES(X) X(UnlockCarriage, 0)
// clang-format on
FRAMEWORK_ENUM(ADType, GAME_AD_TYPES)

class MyAdMgr : public framework::Singleton<MyAdMgr> {
 public:
  // Asks for the interstitial of a placement; the ad layer decides whether one shows. `done` runs after it.
  void ShowInterstitialAD(InterADType type, const std::function<void()>& done = {});
  // Asks for the rewarded ad of a placement; `success` runs once it has been watched to the end.
  void ShowRewardAD(ADType /*type*/, const std::function<void()>& /*success*/) {}
};

}  // namespace game
