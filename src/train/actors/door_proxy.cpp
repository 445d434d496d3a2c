/*
 * Keeps a list of the objects inside the trigger and slides the leaf with tweens: an entry opens
 * it, and the exit that empties the list shuts it. Open and Close each kill the other's tween
 * first, so the two never pull the leaf at once.
 */
#include "train/actors/door_proxy.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "framework/sound/sound_mgr.h"
#include "train/camera/camera_mgr.h"

namespace game {

void DoorProxy::Awake() {
  if (object().childCount() == 0) return;
  DoorTR = &object().child(0);
  InitLocapPosition = DoorTR->transform().localPosition();
  // The shut position: Open adds OpenZ to it, Close returns to it, and PlayDoorSound compares with
  // it exactly.
  OriginZ = InitLocapPosition.z;
}

void DoorProxy::OnEnable() {
  customerList.clear();
  openTW.Kill();
  closeTW.Kill();
  if (DoorTR) DoorTR->transform().SetLocalPosition(InitLocapPosition);
}

void DoorProxy::OnTriggerEnter(engine::Collider& other) {
  customerList.emplace_back(&other.object());
  Open();
}

void DoorProxy::OnTriggerExit(engine::Collider& other) {
  auto found = std::ranges::find_if(customerList, [&other](const auto& in) { return in.get() == &other.object(); });
  // An object that entered with two colliders is listed twice and each exit removes one entry, so
  // the door waits for both.
  if (found != customerList.end()) customerList.erase(found);
  if (customerList.empty()) Close();
}

void DoorProxy::Open() {
  closeTW.Kill();
  if (openTW.active() || !DoorTR) return;
  PlayDoorSound();
  openTW = engine::Engine::Current().tweens().MoveZ(*DoorTR, OriginZ + OpenZ, animTime, engine::Space::Local);
  openTW.SetEase(engine::Ease::Linear);
}

void DoorProxy::Close() {
  openTW.Kill();
  if (closeTW.active() || !DoorTR) return;
  PlayDoorSound();
  closeTW = engine::Engine::Current().tweens().MoveZ(*DoorTR, OriginZ, animTime, engine::Space::Local);
  closeTW.SetEase(engine::Ease::Linear);
}

float DoorProxy::SoundVolume(float distance) {
  // A linear fade: at distance 20 it gives (30 - 20) / (30 - 10) = 0.5.
  return std::clamp((SoundRange.y - distance) / (SoundRange.y - SoundRange.x), 0.0f, 1.0f);
}

void DoorProxy::PlayDoorSound() {
  // Only a door that starts from shut is heard: one turned back mid-slide stays quiet.
  if (DoorTR->transform().localPosition().z != OriginZ) return;
  const float distance = glm::distance(transform().position(), CameraMgr::Instance().CameraViewCenter());
  framework::SoundMgr::Instance().Play3DSound(framework::SoundType::Door, SoundVolume(distance));
}

}  // namespace game
