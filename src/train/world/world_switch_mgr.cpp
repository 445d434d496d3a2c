/*
 * Loads the saved count of shown worlds, holds it between 3 and 9, and raises it as worlds unlock.
 * Later changes go to the member and the save together, so a restart shows the same map.
 */
#include "train/world/world_switch_mgr.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "framework/bus/send.h"
#include "framework/save/local_save.h"
#include "train/world/world_save_key.h"

namespace game {

void WorldSwitchMgr::Init() {
  const int saved = framework::LocalSave::GetInt(HasShowWorldNum_SAVE_KEY, DefaultShowWorldNum);
  _HasShowWorldNum = std::clamp(saved, DefaultShowWorldNum, kWorldCount);
  if (_HasShowWorldNum != saved) {
    engine::Engine::Current().log().Warning("saved count of worlds on the map {} is outside {} to {}; showing {}",
                                            saved, DefaultShowWorldNum, kWorldCount, _HasShowWorldNum);
    framework::LocalSave::KeepDamaged();
    // Written back, or every start would keep another copy of the save for the same value.
    framework::LocalSave::SetInt(HasShowWorldNum_SAVE_KEY, _HasShowWorldNum);
  }
}

void WorldSwitchMgr::SetHasShowWorldNum(int count) {
  _HasShowWorldNum = count;
  framework::LocalSave::SetInt(HasShowWorldNum_SAVE_KEY, count);
}

void WorldSwitchMgr::WhenWorldUnlock(int world) {
  // With 5 shown, unlocking world 4 changes nothing, while world 7 makes the count 7.
  if (_HasShowWorldNum >= world) return;
  // Stored before the message goes out, so a listener that reads the count gets the new one.
  SetHasShowWorldNum(world);
  framework::Send::SendMsg(framework::SendType::WorldUnlockNumChange);
}

bool WorldSwitchMgr::HasNextUnlockWorld() const { return _HasShowWorldNum < kWorldCount; }

}  // namespace game
