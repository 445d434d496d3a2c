#include "train/world/world_mgr.h"

#include "engine/core/engine.h"
#include "framework/save/local_save.h"
#include "train/world/world_save_key.h"

namespace game {

namespace {
constexpr int kModelCount = 3;
}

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
  const int model = CurWorldIndex % kModelCount;
  return model == 0 ? kModelCount : model;
}

}  // namespace game
