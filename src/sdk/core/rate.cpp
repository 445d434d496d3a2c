#include "sdk/core/rate.h"

#include "services/outside.h"

namespace sdk {

void BVRateMgr::ShowRate() {
  try {
    if (auto& rating = services::Outside::Current().rating) rating->ShowRate();
  } catch (...) {
    // The prompt is a courtesy; a failing store must not reach the game.
  }
}

void BVRateMgr::ShowJumpRate() {
  try {
    if (auto& rating = services::Outside::Current().rating) rating->ShowJumpRate();
  } catch (...) {
    // As above.
  }
}

}  // namespace sdk
