// The train layout: where the locomotive stands and how far the unlocked carriages reach behind it. For now only
// what the track and the camera read of it; the carriages and beds build on it.
#pragma once

#include "framework/core/singleton.h"

namespace game {

class NewCarriageViewMgr : public framework::Singleton<NewCarriageViewMgr> {
 public:
  // The locomotive's track distance; carriages lie behind it, at larger distances.
  static constexpr float StartPos = 126.5f;

  // The carriage spacing times the number of unlocked carriages, kept by the layout as carriages are unlocked.
  float MaxTruckLength = 0;
  // Passengers given a bed since the last arrival.
  int CustomersAlreadyReceived = 0;
};

}  // namespace game
