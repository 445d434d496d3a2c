// A passenger on the scene: what equipment and desks ask of it while it uses them. Its tasks, walking, looks and
// life cycle build on this; for now it runs the timed steps itself and keeps the rest as plain fields.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "train/equipment/equipment_sleep.h"
#include "train/reception/queue_data.h"

namespace game {

class EquipmentBase;
class SpecialEquipmentBase;

class NewCustomerView : public engine::Component {
 public:
  // Whether the passenger stays on the equipment it has just used, keeping it reserved.
  [[nodiscard]] bool TryStayAtLastEquipment(EquipmentBase& equipment);
  // A timed use of equipment: after `duration` seconds, done(true).
  void DoEquipmentAction(EquipmentBase& equipment, std::function<void(bool)> done, float duration);
  // One step of a multi-step use (WC, bath): a skipped step is done at once and unpaid; any other runs the line's
  // duration, then done(true) and the equipment's payment.
  void DoSpecailEquiomentAction(EquipmentBase& equipment, bool isSkipTime, bool isLast, std::function<void(bool)> done);
  // A check-in or chat at a desk: after the attendant line's duration over RegisterDurationMul, onComplete, the
  // desk's payment, and the desk released.
  void DoSpecialAction(SpecialEquipmentBase& desk, std::function<void()> onComplete);
  // One frame's walk towards a point; true once there. Equipment that leads its passenger (a dining table, from
  // the counter to the seat) calls it every frame.
  bool StepTowards(engine::vec3 target);
  // Told when its queue slot changes.
  void SetQueueData(const QueueData& slot) { queueData = slot; }
  void SetTrigger(std::string_view trigger) { lastTrigger = trigger; }
  void SetCarry(std::string_view item) { handItem = item; }
  // The line the passenger's complaint bubble says.
  void ShowComplaintText(std::string_view text) { complaintText = text; }
  // The bed the train layout gave the passenger, reserved for it.
  void SetSleepBed(EquipmentSleep* equipmentSleep) { sleepEquip = equipmentSleep; }

  float RegisterDurationMul = 1;
  bool stayAtLastEquipment = false;
  std::optional<QueueData> queueData;
  std::string lastTrigger;
  std::string handItem = "None";
  std::string skinName;
  std::string complaintText;
  engine::Handle<engine::Object> luggage;  // the carried suitcase, when it has one
  float MoveSpeed = 2;                     // metres a second
  engine::Handle<EquipmentSleep> sleepEquip;

 private:
  engine::Routine AfterSeconds(float seconds, std::function<void()> then);
};

}  // namespace game
