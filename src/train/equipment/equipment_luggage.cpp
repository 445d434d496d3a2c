/*
 * Moves a suitcase between passenger and rack by flying a pooled copy while the passenger's own
 * suitcase is hidden. DoAction picks the direction from whether that suitcase is active, and both
 * directions share putTW for the flight and stored for the copy. The landing sets IsComplete and
 * then runs the passenger's callback. After a suitcase is taken down, its hidden copy remains in
 * stored until the next PutLuggage recycles it.
 */
#include "train/equipment/equipment_luggage.h"

#include <utility>

#include "agents/passengers/new_customer_view.h"
#include "engine/core/engine.h"
#include "framework/bus/send.h"
#include "framework/pool/object_pool.h"
#include "train/equipment/equipment_sleep.h"
#include "train/equipment/luggage_mgr.h"
#include "train/world/world_mgr.h"

namespace game {

void EquipmentLuggage::DoAction(NewCustomerView& guest, Done onComplete) {
  // A rack passes from a passenger who slept to a new one while the first may still be taking its suitcase down:
  // that flight lands now, so that its passenger is not left waiting for a call that would never come.
  putTW.Complete();
  if (guest.Luggage && guest.Luggage->activeSelf())
    PutLuggage(guest, std::move(onComplete));
  else
    TackOffLuggage(guest, std::move(onComplete));
}

void EquipmentLuggage::PutLuggage(NewCustomerView& guest, Done onComplete) {
  if (!guest.Luggage) return GiveUp(onComplete);
  engine::Object& carried = *guest.Luggage;
  carried.SetActive(false);
  auto& pool = framework::ObjectPool::Instance();
  // The previous copy goes back to the pool before stored is overwritten, or the rack would lose
  // track of it.
  if (stored) pool.Recycle(stored.get(), true);
  engine::Object* copy = pool.Get(kPoolPath, carried.name(), nullptr, false);
  stored = copy;
  if (!copy) {
    engine::Engine::Current().log().Error("StorageLuggage is null! {}", carried.name());
    return GiveUp(onComplete);
  }
  guest.SetAnimTrigger(CustomerAnim::Idle, false);
  engine::Object* shelf = object().childCount() > 0 ? &object().child(0) : &object();
  copy->SetParent(shelf, false);
  // The copy starts at the world pose of the suitcase it replaces and flies to the shelf's local
  // origin, so the target moves along with the carriage.
  copy->transform().SetPosition(carried.transform().position());
  copy->transform().SetRotation(carried.transform().rotation());
  auto& tweens = engine::Engine::Current().tweens();
  engine::Handle<EquipmentLuggage> self = *this;
  putTW = tweens.NewSequence(self);
  putTW.Append(tweens.Move(*copy, engine::vec3(0), kFlightSeconds, engine::Space::Local))
      .Join(tweens.Rotate(*copy, EulerAngle, kFlightSeconds))
      .OnComplete([self, onComplete = std::move(onComplete)] {
        // Only the flag needs the rack; the callback runs even when the rack is gone, so the
        // passenger's task still ends.
        if (self) self->IsComplete = true;
        if (onComplete) onComplete(true);
      });
  // Counted as the flight starts, and for putting up only: TackOffLuggage sends nothing.
  framework::Send::SendMsg(framework::SendType::MissionValueAdd,
                           {framework::MissionType::Serve, 1.0, WorldMgr::Instance().CurWorldIndex});
}

void EquipmentLuggage::TackOffLuggage(NewCustomerView& guest, Done onComplete) {
  if (!stored || !guest.Luggage) return GiveUp(onComplete);
  engine::Object& copy = *stored;
  engine::Object& carried = *guest.Luggage;
  guest.SetAnimTrigger(CustomerAnim::Idle, false);
  // Read before the copy changes parent and flies off; the landing puts it back at this world
  // position.
  const engine::vec3 restingPlace = copy.transform().position();
  // The flight aims at the carried suitcase's localPosition, which is the right spot only under
  // the same parent.
  copy.SetParent(carried.parent(), true);
  auto& tweens = engine::Engine::Current().tweens();
  engine::Handle<EquipmentLuggage> self = *this;
  engine::Handle<engine::Object> carriedHandle = carried;
  engine::Handle<engine::Object> copyHandle = copy;
  putTW = tweens.NewSequence(self);
  putTW.Append(tweens.Move(copy, carried.transform().localPosition(), kFlightSeconds, engine::Space::Local))
      .Join(tweens.Rotate(copy, carried.transform().eulerAngles(), kFlightSeconds))
      .OnComplete([self, carriedHandle, copyHandle, restingPlace, onComplete = std::move(onComplete)] {
        if (carriedHandle) carriedHandle->SetActive(true);
        if (self) {
          self->IsComplete = true;
          // The copy goes back on the shelf, hidden, for the next passenger's suitcase.
          engine::Object* shelf = self->object().childCount() > 0 ? &self->object().child(0) : &self->object();
          if (copyHandle) {
            copyHandle->SetActive(false);
            copyHandle->SetParent(shelf, true);
            copyHandle->transform().SetPosition(restingPlace);
          }
        }
        if (onComplete) onComplete(true);
      });
}

// Only a landed flight sets IsComplete; here it stays as it was.
void EquipmentLuggage::GiveUp(const Done& onComplete) {
  if (onComplete) onComplete(false);
}

// A rack that already has its seat is not offered again when it is enabled once more.
void EquipmentLuggage_Auto::OnEnable() {
  if (!EquipmentSleep) LuggageMgr::Instance().AddLauggagePoint(*this);
}

}  // namespace game
