/*
 * Gives a reusable passenger agent one life after another: SetData fills in the record, borrows a
 * model from the pool and draws the wishes, and ClearData hands it all back and parks the agent
 * through NewCustomerViewMgr. In between, the front of `tasks` is the current wish, which the task
 * methods complete, postpone or drop. Desks and equipment start timed uses here, and these run on
 * one shared HeadTips bar that calls back when it ends. Anything that may vanish during a life,
 * such as the model, bed, desk or waiter, is held by handle and looked up again before use.
 */
#include "agents/passengers/new_customer_view.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "agents/movement/ai_loop_anim.h"
#include "agents/movement/rvo_ai.h"
#include "agents/passengers/head_tips.h"
#include "agents/passengers/new_customer_view_mgr.h"
#include "agents/passengers/overhead_widgets.h"
#include "agents/passengers/people_skin.h"
#include "agents/staff/waiter_view.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "framework/core/enum_names.h"
#include "framework/pool/object_pool.h"
#include "framework/random/random_tool.h"
#include "framework/tables/ref_rows.h"
#include "framework/tools/tool_mgr.h"
#include "train/actors/preventing_ai_freezing.h"
#include "train/equipment/building_base.h"
#include "train/equipment/equipment_base.h"
#include "train/equipment/equipment_sleep.h"
#include "train/layout/new_carriage_view_mgr.h"
#include "train/model/carriage_info.h"
#include "train/model/carriage_mgr.h"
#include "train/model/carriage_upgrade_info.h"
#include "train/reception/equipment_register.h"
#include "train/views/new_carriage_view.h"
#include "train/world/world_mgr.h"

namespace game {
namespace {

using framework::CarriageType;
using framework::CarriageUpgradeType;

// Pool path the cups are taken from; character models come from NewCustomerViewMgr::kPoolPath
// instead.
constexpr std::string_view kEnvPool = "Env";
constexpr float kFacing = 90;
// Added to the speed factor for each staff level, so five levels give 1.5.
constexpr float kStaffBonusPerLevel = 0.1f;
// Divides the record's Emotion into the rate the mood widget is given: an Emotion of 60 is shown
// as 0.6.
constexpr float kMoodScale = 100;
// Models parked for each look. A passenger's look is drawn at random from 72, so the pool would otherwise keep,
// for every look, as many models as ever walked the train at once; with one spare each the models alive stay
// within the looks plus the passengers in play.
constexpr size_t kSpareModelsPerLook = 1;

// Staff that speed up the uses of their carriage.
struct StaffBonus {
  CarriageType carriage;
  CarriageUpgradeType staff;
};
// A carriage kind without a row here gets no staff bonus, so its uses run for the full duration.
constexpr StaffBonus kStaffBonuses[] = {{CarriageType::Dining, CarriageUpgradeType::Chef},
                                        {CarriageType::Bar, CarriageUpgradeType::Bartender}};

engine::Object* Child(engine::Object& of, std::string_view path) { return of.Find(path); }

template <class T>
T* ChildComponent(engine::Object& of, std::string_view path) {
  engine::Object* child = of.Find(path);
  return child ? child->Get<T>() : nullptr;
}

// The drink sprite names the equipment uses for cups, and the plain item names.
std::optional<CarryEquipment> ParseCarry(std::string_view name) {
  if (auto item = framework::ParseEnum<CarryEquipment>(name)) return item;
  for (const auto& [drink, sprite] : TeaBubbles::DrinkTypes())
    if (sprite == name) return drink;
  return std::nullopt;
}

}  // namespace

// --- a life

void NewCustomerView::SetData(CustomerInfo info, bool enable, NewCustomerInsetStart start) {
  // The agent is reused, so what the last life left in these fields has to be reset before
  // anything reads it.
  newCustomerInsetStart = start;
  InWaitingTea = false;
  disableSmallTalk_ = false;
  RegisterDurationMul = 1;
  // The record must be in place before SetSkin, which reads the skin and luggage names from it,
  // and before the position is applied below.
  customerInfo = std::move(info);
  SetSkin();
  InitTask();
  transform().SetPosition(customerInfo.Position);
  transform().SetLocalEulerAngles({0, kFacing, 0});
  OnCreate();
  SetBehavior(enable);
  ClearTargetPos();
  object().SetActive(true);
  // A new life starts at the default mood whatever Emotion the incoming record carried. The widget
  // is set right after, so both show the same value.
  customerInfo.Emotion = CustomerInfo::DefaultEmotion;
  if (FeelingModle* mood = _feelingModle.get()) mood->Init(static_cast<float>(customerInfo.Emotion) / kMoodScale);
  SleepFX = Child(object(), "Sleep");
  if (SleepFX) SleepFX->SetActive(false);
  SetMoveSpeed(MoveSpeed);
  // ClearData lets go of the waiter as well; clearing here keeps InWaiterServe false at the start
  // of a life.
  TeaLink_waiterView = {};
}

// Swaps the character model and then finds again what hangs on it: animator, luggage, hand items
// and cup. Handles into the old model are worthless after this, so a new part taken from the model
// has to be looked up here too.
void NewCustomerView::SetSkin() {
  auto& pool = framework::ObjectPool::Instance();
  // Calling this twice in one life does not leak a model, since the one still worn goes back to
  // the pool first.
  if (engine::Object* model = root.get()) pool.RecycleKeeping(model, kSpareModelsPerLook, true);
  const std::string skin = isRichMan() ? std::string(NewCustomerViewMgr::RichSkinName) : customerInfo.SkinName;
  engine::Object* model = pool.Get(NewCustomerViewMgr::kPoolPath, skin, &object(), true);
  root = model;
  // Dropped before the new model is examined, so that a failed pool request does not leave the
  // agent driving the animator of a model it has given back.
  SetAnimator(nullptr);
  if (model) {
    // A pooled model keeps the transform of its last use, so scale, position and rotation are all
    // set afresh.
    model->transform().SetLocalScale(engine::vec3(CUSTOMER_MODEL_SCALE));
    model->transform().SetLocalPosition(engine::vec3(0));
    model->transform().SetLocalRotation(engine::quat(1, 0, 0, 0));
    // A model borrowed meanwhile (a window's portrait) may come back on another layer.
    model->SetLayerRecursively(object().layer());
    peopleSkin = model->Get<PeopleSkin>();
    if (peopleSkin) peopleSkin->ToDefaul();
    SetAnimator(model->Get<engine::Animator>());
    ShowLuggage();
  }
  // Runs even without a model: it then just empties the item map and resets the hand to None.
  SetHandEquipment();
  aIFreezing = object().Get<PreventingAIFreezing>();
  Shadow = Child(object(), "Effect/SS2");
  teaBubbles = ChildComponent<TeaBubbles>(object(), "Effect/Canvas/TeaBubbles");
  ComplaintText = ChildComponent<CustomerComplaintText>(object(), "Effect/Canvas/Need");
  if (TeaBubbles* bubble = teaBubbles.get()) bubble->SetHidden();
  ShowShadow(true);
  PlaceCup();
  SetDefaulAnimLayerWeight();
}

// The right palm holds the passenger's own luggage and nothing else.
void NewCustomerView::ShowLuggage() {
  Luggage = {};
  engine::Object* palm = root ? root->Find(kRightPalm) : nullptr;
  if (!palm) return;
  for (size_t i = 0; i < palm->childCount(); ++i) {
    engine::Object& item = palm->child(i);
    // A model carries several luggage pieces in its palm and the record names one by object name.
    // That piece is remembered even when hidden, so ExitSpecialEquipment can show it again later.
    const bool own = item.name() == customerInfo.Luggage_SID;
    if (own) Luggage = item;
    // A PutLuggagePosID of -1 means the luggage has not been put down anywhere; with another value
    // the piece in the hand stays hidden.
    item.SetActive(own && customerInfo.PutLuggagePosID == -1);
  }
}

// Builds the map SwitchHandEquipment works on. Items are hidden as they are found, because a
// pooled model may still show what its last wearer carried. Kinds with no path, or missing from
// this model, get no entry.
void NewCustomerView::SetHandEquipment() {
  CarryEquipments.clear();
  handEquipment_ = CarryEquipment::None;
  handItem = framework::EnumName(CarryEquipment::None);
  if (!root) return;
  for (const auto& entry : EnumEntries(CarryEquipment{})) {
    const std::string_view path = HandItemPath(entry.value);
    if (path.empty()) continue;
    if (engine::Object* item = root->Find(path)) {
      item->SetActive(false);
      CarryEquipments[entry.value] = item;
    }
  }
}

void NewCustomerView::PlaceCup() {
  engine::Object* palm = root ? root->Find(kLeftPalm) : nullptr;
  if (!palm) return;
  // The cup stays attached when a model goes back to the pool, so a model worn before already has
  // one. Only an empty palm gets a new cup, picked at random from two.
  if (palm->childCount() == 0) {
    const std::string name = framework::ToolMgr::RangeTrueOrFalse() ? "Cup_1" : "Cup_2";
    engine::Object* cup = framework::ObjectPool::Instance().Get(kEnvPool, name, palm, true);
    if (cup) {
      cup->transform().SetLocalPosition(cupPos);
      cup->transform().SetLocalEulerAngles(cupAngle);
      cup->transform().SetLocalScale(cupScale);
    }
    Cup = cup;
  } else {
    Cup = &palm->child(0);
  }
  // The cup starts out hidden in either case.
  if (Cup) Cup->SetActive(false);
}

// The order matters: equipment, waiter and bed are let go while the agent is still whole, then the
// model goes back, and only then is the agent parked. customerInfo is left untouched, because
// RecycleCustomer still needs it.
void NewCustomerView::ClearData() {
  // EndUse is handed this passenger, so it comes before the bed, model and other state are
  // dropped.
  ReleaseStayedEquipment();
  auto& pool = framework::ObjectPool::Instance();
  if (engine::Object* stored = StorageLuggage.get()) pool.Recycle(stored, true);
  StorageLuggage = {};
  InWaitingTea = false;
  // A drink still on its way is given up: the waiter stops serving a passenger who has gone.
  if (WaiterView* waiter = TeaLink_waiterView.get()) waiter->AbandonTea();
  TeaLink_waiterView = {};
  if (TeaBubbles* bubble = teaBubbles.get()) bubble->SetHidden();
  specialEquipment = {};
  sleepEquip = {};
  sleepBuilding = {};
  TargetBuilding = {};
  StopLoopAnim();
  if (engine::Object* cup = Cup.get()) cup->SetActive(false);
  Cup = {};
  if (engine::Object* model = root.get()) pool.RecycleKeeping(model, kSpareModelsPerLook, true);
  root = {};
  SetAnimator(nullptr);
  object().SetActive(false);
  // Takes the agent out of the manager's list in play, which ClearForWorldChange counts on to make
  // progress. The record's skin name decides whether it is parked with the ordinary passengers or
  // with the rich men.
  NewCustomerViewMgr::Instance().RecycleCustomer(*this);
  if (FeelingModle* mood = _feelingModle.get()) mood->Hidden();
  // The agent may still be a child of the platform's entry point; parked agents belong under the
  // pool root.
  object().SetParent(pool.root());
  isInDealAtArrive = false;
  ClearTargetPos();
  if (RVOAI* mover = AI()) mover->Speed = DefaultMoveSpeed;
}

void NewCustomerView::SetLeaveBehavior() {
  AIComponent::SetLeaveBehavior();
  if (engine::Object* sleep = SleepFX.get()) sleep->SetActive(false);
}

// An empty name is reported as no skin at all, so callers need not test for an empty string.
std::optional<std::string> NewCustomerView::GetSkinName() const {
  if (customerInfo.SkinName.empty()) return std::nullopt;
  return customerInfo.SkinName;
}

// The skin name is the only mark of a rich man. It is valid once SetData has stored the record and
// stays so after ClearData, until the next life overwrites it.
bool NewCustomerView::isRichMan() const { return customerInfo.SkinName == NewCustomerViewMgr::RichSkinName; }

// --- wishes

void NewCustomerView::InitTask() { InitCarriageType(); }

// Shuffles the kinds from the task table, takes the unlocked ones in that order and fills up to
// three with locked ones. With a shuffled order of Bar (locked), Dining, Sleeper and nothing else,
// the wishes become Dining, Sleeper, Bar. Fewer than three remain if the table has too few kinds.
void NewCustomerView::InitCarriageType() {
  std::vector<CarriageType> all;
  for (const auto& [key, row] : framework::RefCustomerTask::cacheMap()) all.push_back(row.CarriageType);
  framework::RandomTool::MakeListRandom(all);
  tasks.clear();
  const CarriageMgr& carriages = CarriageMgr::Instance();
  for (CarriageType type : all) {
    if (tasks.size() >= kWantedActivities) break;
    if (carriages.CheckCarriageIsUnlock(type)) tasks.push_back(type);
  }
  // Locked kinds only pad the list.
  for (CarriageType type : all) {
    if (tasks.size() >= kWantedActivities) break;
    if (std::ranges::find(tasks, type) == tasks.end()) tasks.push_back(type);
  }
}

// The kind is recorded as done even if it was not wished for; only the first matching wish is
// removed.
void NewCustomerView::CompleteTask(CarriageType type) {
  customerInfo.TaskCompleteIDList.push_back(type);
  if (auto found = std::ranges::find(tasks, type); found != tasks.end()) tasks.erase(found);
}

void NewCustomerView::CompleteCurrentTask() {
  if (!tasks.empty()) CompleteTask(tasks.front());
}

// Moves the front wish to the back, so A, B, C becomes B, C, A. A single wish stays where it is.
void NewCustomerView::NextTask() {
  if (tasks.empty()) return;
  std::rotate(tasks.begin(), tasks.begin() + 1, tasks.end());
}

// Drops the current wish without recording it as completed, unlike CompleteCurrentTask.
void NewCustomerView::PopCurTask() {
  if (!tasks.empty()) tasks.erase(tasks.begin());
}

// With no wishes left the passenger is pointed to the sleeper carriage, so this is the call to use
// when `tasks` may be empty.
CarriageType NewCustomerView::PeepCurTask() const { return tasks.empty() ? CarriageType::Sleeper : tasks.front(); }

// The wish just served must still be at the front: call this before completing it, or the
// comparison with the carriage kind fails. On success the equipment stays held until
// ReleaseStayedEquipment.
bool NewCustomerView::TryStayAtLastEquipment(EquipmentBase& equipment) {
  const BuildingBase* building = equipment.BelongBuilding.get();
  if (tasks.empty() || !building || !building->Data || tasks.front() != building->Data->carriageType) return false;
  if (WorldMgr::Instance().moveState != WorldMgr::TrainMoveState::Move) return false;
  const CarriageMgr& carriages = CarriageMgr::Instance();
  // Locked wishes do not count as something left to do. With Dining at the front and only a locked
  // Bar behind it, Dining is the last one. An empty rest counts as locked too.
  const bool othersLocked = std::none_of(std::next(tasks.begin()), tasks.end(),
                                         [&](CarriageType type) { return carriages.CheckCarriageIsUnlock(type); });
  if (!othersLocked || !framework::RandomTool::TossCoin(POST_TASK_STAY_CHANCE)) return false;
  m_stayingEquipment = equipment;
  return true;
}

// May be called when nothing is held. EndUse runs before the handle is cleared, so
// StayingEquipment still answers during that call.
void NewCustomerView::ReleaseStayedEquipment() {
  if (EquipmentBase* staying = m_stayingEquipment.get()) staying->EndUse(*this);
  m_stayingEquipment = {};
}

EquipmentBase* NewCustomerView::StayingEquipment() const { return m_stayingEquipment.get(); }

void NewCustomerView::ThrowRubiish() {
  if (NewCarriageView* carriage = NewCarriageViewMgr::Instance().NearestCarriageView(transform().position()))
    carriage->AddRubbish(transform().position(), this);
}

// --- desks

void NewCustomerView::SetQueueData(const QueueData& slot) {
  queueData = slot;
  // Loops over a copy, so a listener may add or remove listeners while it is being called. The
  // slot is stored first and queueData is already current for them.
  for (const auto& listener : std::vector(RefreshQueueData)) listener(slot);
}

void NewCustomerView::SetRegister(SpecialEquipmentBase* equipment) { specialEquipment = equipment; }

// Leaving a queue takes this passenger out of it, wherever it stands; the others keep their places.
void NewCustomerView::ExitSpecialEquipment() {
  // Without a desk nothing happens, so this can be called for a passenger in any state, as
  // StopReception does.
  SpecialEquipmentBase* desk = specialEquipment.get();
  if (!desk) return;
  // A passenger being served frees the desk; one merely waiting only leaves the line.
  if (desk->isRegist(*this))
    desk->SetUse(false, *this);
  else
    desk->LeaveQueue(*this);
  if (engine::Object* luggage = Luggage.get()) luggage->SetActive(true);
  specialEquipment = {};
}

// --- timed uses, on the bar over the head

HeadTips& NewCustomerView::Tips() {
  // Looked up on first use and then kept; if the component is gone, the next call finds or adds
  // another.
  if (!_tips) {
    HeadTips* tips = object().Get<HeadTips>();
    _tips = tips ? tips : &object().Add<HeadTips>();
  }
  return *_tips;
}

void NewCustomerView::DoSpecialAction(EquipmentRegister& equipment, std::function<void()> onComplete) {
  SetAnimTrigger(CustomerAnim::Idle, false);
  // A RegisterDurationMul of 2 turns 6 seconds into 3. It must not be zero. A desk without a data
  // line gives a duration of 0.
  const float duration = equipment.Data ? equipment.Data->Duration() / RegisterDurationMul : 0;
  // The callback runs later, when desk or passenger may be gone, so it captures handles instead of
  // references.
  engine::Handle<EquipmentRegister> desk = equipment;
  engine::Handle<NewCustomerView> self = *this;
  HeadTips& tips = Tips();
  tips.ShowProgress(duration, this, [desk, self, onComplete = std::move(onComplete)] {
    if (onComplete) onComplete();
    // Resolved only after onComplete, which may itself clear up either of them. If one is missing,
    // there is neither pay nor a desk to free.
    EquipmentRegister* at = desk.get();
    NewCustomerView* guest = self.get();
    if (!at || !guest) return;
    // Pay is collected while the passenger still holds the desk; SetUse then gives it up.
    at->EquipGetIncome(*guest);
    at->SetUse(false, *guest);
  });
  tips.SetInRegister(equipment);
}

// Returns a divisor for the duration, never below 1 as long as levels are not negative. Two chefs
// of levels 3 and 2 in a dining carriage give 1.5, so a 30 second meal takes 20.
float NewCustomerView::StaffSpeedUp(const EquipmentBase& equipment) const {
  const CarriageUpgradeInfo* line = equipment.Data;
  const CarriageInfo* carriage = line ? line->belongCarriageInfo : nullptr;
  if (!carriage) return 1;
  int levels = 0;
  for (const auto& [type, staff] : kStaffBonuses)
    if (carriage->carriageType == type)
      for (const CarriageUpgradeInfo* cook : carriage->GetCarriageUpgradeInfo(staff)) levels += cook->Level();
  return 1 + kStaffBonusPerLevel * static_cast<float>(levels);
}

void NewCustomerView::DoEquipmentAction(EquipmentBase& equipment, std::function<void(bool)> onComplete,
                                        float Duration) {
  // No pay is collected here, unlike in the other two timed uses; that is left to the caller's
  // callback.
  Tips().ShowProgress(Duration / StaffSpeedUp(equipment), this, [onComplete = std::move(onComplete)] {
    if (onComplete) onComplete(true);
  });
}

void NewCustomerView::DoSpecailEquiomentAction(EquipmentBase& equipment, bool isSkipTime, bool /*isComplete*/,
                                               std::function<void(bool)> onComplete) {
  // The callback runs before this call returns, so a caller must have its own state ready before
  // asking for a skipped step.
  if (isSkipTime) {
    if (onComplete) onComplete(true);
    return;
  }
  const float duration = equipment.Data ? equipment.Data->Duration() : 0;
  engine::Handle<EquipmentBase> held = equipment;
  engine::Handle<NewCustomerView> self = *this;
  Tips().ShowProgress(duration, this, [held, self, onComplete = std::move(onComplete)] {
    // Next steps are told first and the pay follows, provided both still exist. The equipment is
    // not freed here, and staff levels do not shorten the time.
    if (onComplete) onComplete(true);
    if (held && self) held->EquipGetIncome(*self);
  });
}

// --- hands, bed and drinks

void NewCustomerView::SwitchHandEquipment(CarryEquipment item) {
  // Showing one item hides the others in the same pass. An item this model lacks still becomes the
  // recorded one, with nothing visible in the hand.
  for (auto& [kind, object] : CarryEquipments)
    if (engine::Object* shown = object.get()) shown->SetActive(kind == item);
  handEquipment_ = item;
  handItem = framework::EnumName(item);
}

void NewCustomerView::SetCarry(std::string_view item) {
  SwitchHandEquipment(ParseCarry(item).value_or(CarryEquipment::None));
  // Written after the switch, which has just stored the enum name. The equipment thus reads back
  // the very name it passed in, even one that is unknown and shows nothing.
  handItem = item;
}

// Null clears bed and carriage together. sleepBuilding is also null when the bed's building is not
// a SleepCarriageView, and StopReception spares only passengers that have it.
void NewCustomerView::SetSleepBed(EquipmentSleep* equipmentSleep) {
  sleepEquip = equipmentSleep;
  BuildingBase* carriage = equipmentSleep ? equipmentSleep->BelongBuilding.get() : nullptr;
  sleepBuilding = dynamic_cast<SleepCarriageView*>(carriage);
  // Getting a bed settles the arrival, which IsAllCostomDealOver waits for. Giving one up does not
  // reopen it.
  if (equipmentSleep) isInDealAtArrive = false;
}

// The link lasts until BackCupToWaiter or the end of the life. ClearData uses it to tell the
// waiter to give up the drink.
void NewCustomerView::BookCanDrink(WaiterView* waiter) { TeaLink_waiterView = waiter; }
bool NewCustomerView::InWaiterServe() const { return static_cast<bool>(TeaLink_waiterView); }
void NewCustomerView::BackCupToWaiter() { TeaLink_waiterView = {}; }

void NewCustomerView::ShowSleepFX(bool shown) {
  if (engine::Object* sleep = SleepFX.get()) sleep->SetActive(shown);
}

void NewCustomerView::ShowShadow(bool shown) {
  if (engine::Object* shadow = Shadow.get()) shadow->SetActive(shown);
}

// Undoes what sleeping changed: walking speed, shadow and the sleep effect.
void NewCustomerView::WakeUp() {
  SetMoveSpeed(MoveSpeed);
  ShowShadow(true);
  if (engine::Object* sleep = SleepFX.get()) sleep->SetActive(false);
}

// --- mood and words

void NewCustomerView::FeelingChange(bool isHappy) {
  // The record works out the new Emotion first; the widget then shows the result.
  customerInfo.FeelingChange(isHappy);
  if (FeelingModle* mood = _feelingModle.get())
    mood->SetFeelRate(static_cast<float>(customerInfo.Emotion) / kMoodScale);
}

void NewCustomerView::SetEmotionZero() {
  if (FeelingModle* mood = _feelingModle.get()) mood->SetFeelRate(0);
  customerInfo.Emotion = 0;
}

void NewCustomerView::ShowFeeling() {
  if (FeelingModle* mood = _feelingModle.get())
    mood->SetFeelRateForevery(static_cast<float>(customerInfo.Emotion) / kMoodScale);
}

void NewCustomerView::ShowComplaintText(std::string_view complaintText) {
  if (CustomerComplaintText* bubble = ComplaintText.get()) bubble->Show(complaintText);
}

void NewCustomerView::SetLoopAnimTrigger(std::string_view animName1, std::string_view animName2, float waitTime) {
  if (AILoopAnim* loop = LoopAnim())
    loop->StartLoopAnim(*this, std::string(animName1), std::string(animName2), waitTime);
}

void NewCustomerView::StopLoopAnim() {
  if (AILoopAnim* loop = LoopAnim()) loop->StopLoopAnim();
}

}  // namespace game
