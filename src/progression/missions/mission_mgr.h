// The missions of every world.
#pragma once

#include "framework/core/singleton.h"

namespace game {

class MissionMgr : public framework::Singleton<MissionMgr> {
 public:
  void Reset() {}
};

}  // namespace game
