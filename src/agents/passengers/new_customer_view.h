// A passenger (or the VIP) aboard: the walking agent with its record, character model and hand items, the up to
// three carriage kinds it wants, its bed and desk, its drink call, mood and overhead widgets.
//
// It decides nothing itself: NewCustomerViewMgr creates, feeds and recycles it, its trees tell it where to go,
// and equipment and desks run their timed uses through DoEquipmentAction, DoSpecailEquiomentAction and
// DoSpecialAction, which show the bar and call back at its end. ClearData ends its life and parks it for reuse.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "agents/movement/ai_component.h"
#include "agents/passengers/carry_equipment.h"
#include "agents/passengers/customer_info.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "framework/tables/table_enums.h"
#include "train/reception/queue_data.h"

namespace game {

class CustomerComplaintText;
class EquipmentBase;
class EquipmentRegister;
class EquipmentSleep;
class FeelingModle;
class HeadTips;
class PeopleSkin;
class PreventingAIFreezing;
class SleepCarriageView;
class SpecialEquipmentBase;
class TeaBubbles;
class WaiterView;

// Where a passenger's tree starts when it was made mid-way through its stay.
enum class NewCustomerInsetStart { None = 0, GoSleep = 1, GoAction = 2, GoPushLuggage = 3, GoInto = 4 };

class NewCustomerView : public AIComponent {
 public:
  static constexpr float CUSTOMER_MODEL_SCALE = 2;
  static constexpr float POST_TASK_STAY_CHANCE = 0.5f;
  static constexpr int kWantedActivities = 3;
  // Where a newly attached cup sits in the left palm.
  static constexpr engine::vec3 kCupPos{-0.104f, -0.059f, -0.122f};
  static constexpr engine::vec3 kCupAngle{51.051f, 101.933f, 93.404f};
  static constexpr engine::vec3 kCupScale{0.517608f};

  // A new life: record, skin, wanted activities, place, tree (run only when `enable`), mood.
  void SetData(CustomerInfo customerInfo, bool enable, NewCustomerInsetStart newCustomerInsetStart);
  void SetSkin();
  void SetHandEquipment();
  void InitTask();
  void InitCarriageType();
  // The end of its life: everything it holds let go, the model back in the pool, itself parked.
  void ClearData();
  void SetLeaveBehavior() override;

  [[nodiscard]] std::optional<std::string> GetSkinName() const;
  [[nodiscard]] bool isRichMan() const;
  void SetQueueData(const QueueData& queueData);
  void SetRegister(SpecialEquipmentBase* equipment);
  // Leaves the desk it is served at, or its queue.
  void ExitSpecialEquipment();

  // A check-in or chat at a desk: after the line's duration over RegisterDurationMul, onComplete, the desk's
  // pay, and the desk freed.
  void DoSpecialAction(EquipmentRegister& equipment, std::function<void()> onComplete);
  // A timed use, shortened by the carriage's chef or bartender levels; then onComplete(true).
  void DoEquipmentAction(EquipmentBase& equipment, std::function<void(bool)> onComplete, float Duration);
  // One step of a toilet or bath use: skipped ones end at once unpaid, others run the line's duration and pay.
  void DoSpecailEquiomentAction(EquipmentBase& equipment, bool isSkipTime, bool isComplete,
                                std::function<void(bool)> onComplete);
  // Shows exactly that item in hand (None: nothing).
  void SwitchHandEquipment(CarryEquipment item);
  [[nodiscard]] CarryEquipment GetHandEquipment() const { return handEquipment_; }
  void SetSleepBed(EquipmentSleep* equipmentSleep);

  [[nodiscard]] framework::CarriageType GetCurrentCarriage() const { return tasks.front(); }
  [[nodiscard]] bool HasTast() const { return !tasks.empty(); }
  [[nodiscard]] int GetLoopTime() const { return static_cast<int>(tasks.size()); }
  void CompleteTask(framework::CarriageType type);
  void CompleteCurrentTask();
  // A failed activity is retried last.
  void NextTask();
  void ClearAllTask() { tasks.clear(); }
  void PopCurTask();
  [[nodiscard]] framework::CarriageType PeepCurTask() const;
  [[nodiscard]] int GetFindLoopTime() const { return 1; }
  [[nodiscard]] bool NeddPutLuggage() const { return true; }

  // Keeps the equipment after the last wanted activity while the train rides, at even odds.
  [[nodiscard]] bool TryStayAtLastEquipment(EquipmentBase& equipment);
  void ReleaseStayedEquipment();
  // Drops one rubbish in the nearest carriage.
  void ThrowRubiish();

  void FeelingChange(bool isHappy);
  void SetEmotionZero();
  void ShowFeeling();
  void ShowComplaintText(std::string_view complaintText);
  void SetLoopAnimTrigger(std::string_view animName1, std::string_view animName2, float waitTime);
  void StopLoopAnim();
  // "Z z z" over a sleeper; it also goes when the passenger wakes, leaves or goes back to the pool.
  void ShowSleepFX(bool shown);
  // The blob shadow under the feet.
  void ShowShadow(bool shown);
  void WakeUp();
  void BookCanDrink(WaiterView* waiter);
  [[nodiscard]] bool InWaiterServe() const;
  void BackCupToWaiter();

  // The names the equipment uses: a trigger by name, a hand item by name ("Tea" and the other drink sprite names
  // are the cups), and the model's bath look.
  void SetTrigger(std::string_view trigger) { SetAnimTrigger(trigger); }
  void SetCarry(std::string_view item);

  [[nodiscard]] engine::Object* Root() const { return root.get(); }
  [[nodiscard]] EquipmentBase* StayingEquipment() const;
  [[nodiscard]] bool DisableSmallTalk() const { return disableSmallTalk_; }
  void SetDisableSmallTalk(bool disable) { disableSmallTalk_ = disable; }

  engine::Handle<SleepCarriageView> sleepBuilding;
  engine::Handle<EquipmentSleep> sleepEquip;
  CustomerInfo customerInfo;
  engine::Handle<engine::Object> root;
  engine::Handle<engine::Object> Shadow;
  engine::Handle<engine::Object> Cup;
  bool InWaitingTea = false;
  engine::Handle<TeaBubbles> teaBubbles;
  engine::Handle<CustomerComplaintText> ComplaintText;
  engine::Handle<engine::Object> Luggage;
  engine::Handle<engine::Object> StorageLuggage;
  bool isInDealAtArrive = false;
  engine::Handle<FeelingModle> _feelingModle;
  engine::vec3 cupPos = kCupPos;
  engine::vec3 cupAngle = kCupAngle;
  engine::vec3 cupScale = kCupScale;
  std::vector<framework::CarriageType> tasks;
  std::vector<std::function<void(const QueueData&)>> RefreshQueueData;
  engine::Handle<PreventingAIFreezing> aIFreezing;
  NewCustomerInsetStart newCustomerInsetStart = NewCustomerInsetStart::None;
  std::unordered_map<CarryEquipment, engine::Handle<engine::Object>> CarryEquipments;
  engine::Handle<engine::Object> SleepFX;
  engine::Handle<PeopleSkin> peopleSkin;
  float RegisterDurationMul = 1;
  engine::Handle<SpecialEquipmentBase> specialEquipment;
  engine::Handle<WaiterView> TeaLink_waiterView;

  // The last queue slot it was told of, and the name of the item in hand, as the equipment reads them.
  std::optional<QueueData> queueData;
  std::string handItem = "None";

 private:
  void PlaceCup();
  void ShowLuggage();
  // The bar over the head; a passenger made without one gets one.
  HeadTips& Tips();
  [[nodiscard]] float StaffSpeedUp(const EquipmentBase& equipment) const;

  CarryEquipment handEquipment_ = CarryEquipment::None;
  bool disableSmallTalk_ = false;
  engine::Handle<EquipmentBase> m_stayingEquipment;
};

}  // namespace game
