#include "train/world/world_switch_mgr.h"

#include "framework/bus/send.h"
#include "framework/save/local_save.h"
#include "train/world/world_save_key.h"

namespace game {

void WorldSwitchMgr::Init() {
  _HasShowWorldNum = framework::LocalSave::GetInt(HasShowWorldNum_SAVE_KEY, DefaultShowWorldNum);
}

void WorldSwitchMgr::SetHasShowWorldNum(int count) {
  _HasShowWorldNum = count;
  framework::LocalSave::SetInt(HasShowWorldNum_SAVE_KEY, count);
}

void WorldSwitchMgr::WhenWorldUnlock(int world) {
  if (_HasShowWorldNum >= world) return;
  SetHasShowWorldNum(world);
  framework::Send::SendMsg(framework::SendType::WorldUnlockNumChange);
}

bool WorldSwitchMgr::HasNextUnlockWorld() const { return _HasShowWorldNum < kWorldCount; }

}  // namespace game
