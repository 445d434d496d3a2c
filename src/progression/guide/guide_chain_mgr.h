// The tutorial chains. For now only whether one runs; the chains themselves build on it.
#pragma once

#include "framework/core/singleton.h"

namespace game {

class GuideChainMgr : public framework::Singleton<GuideChainMgr> {
 public:
  // True while any tutorial chain is active.
  [[nodiscard]] bool InGuide() const { return false; }
  // True while an active chain is a forced one.
  [[nodiscard]] bool InForceGuide() const { return false; }
};

}  // namespace game
