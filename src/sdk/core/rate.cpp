#include "sdk/core/rate.h"

#include "sdk/core/bv_log.h"
#include "services/outside.h"

namespace sdk {
namespace {
// The prompt is a courtesy: a failing store is logged and never reaches the game.
constexpr std::string_view kTag = "Rate";
}  // namespace

void BVRateMgr::ShowRate() {
  Guarded(kTag, "ShowRate failed: ", [] {
    if (auto& rating = services::Outside::Current().rating) rating->ShowRate();
  });
}

void BVRateMgr::ShowJumpRate() {
  Guarded(kTag, "ShowJumpRate failed: ", [] {
    if (auto& rating = services::Outside::Current().rating) rating->ShowJumpRate();
  });
}

}  // namespace sdk
