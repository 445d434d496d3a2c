#include "train/world/world_mgr.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "framework/save/local_save.h"
#include "train/scenery/follow_train_view.h"
#include "train/scenery/world_decorate.h"
#include "train/unlock/unlock_ui_ctr.h"
#include "train/world/path_graph.h"
#include "train/world/rail_view.h"
#include "train/world/world_save_key.h"

namespace game {

WorldMgr::WorldMgr() = default;
WorldMgr::~WorldMgr() = default;

void WorldMgr::LoadCurWorldIndex() {
  const int saved = framework::LocalSave::GetInt(CurIndex_SAVE_KEY, kFirstWorld);
  if (IsKnownWorld(saved)) {
    CurWorldIndex = saved;
    return;
  }
  engine::Engine::Current().log().Warning("saved world {} is not a world; loading world {}", saved, kFirstWorld);
  CurWorldIndex = kFirstWorld;
}

int WorldMgr::ModelIndex() const {
  const int model = CurWorldIndex % WorldCycleNum;
  return model == 0 ? WorldCycleNum : model;
}

float WorldMgr::GetSpeed() const {
  constexpr float kFullSpeedDistance = 40;
  const float z = railPlatform ? railPlatform->pos.z : 0;
  return miniSpeed + (maxSpeed - miniSpeed) * std::min(std::abs(z) / kFullSpeedDistance, 1.0f);
}

void WorldMgr::CreateNewRail() {
  const SingleRailView* last = RailViewList.Last();
  RailViewList.GetOne().SetData(last ? last->CurAtLength - RailGap : 0);
}

}  // namespace game
