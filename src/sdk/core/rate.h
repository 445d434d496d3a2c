// The store's rating prompt, as the game's rate window calls it. Failures are the store's business: nothing is
// reported.
#pragma once

namespace sdk {

struct BVRateMgr {
  static void ShowRate();
  static void ShowJumpRate();
};

}  // namespace sdk
