/*
 * Turns reported shortages into complaint records and derives from the open ones a score that
 * scales income. Most reports pass through a saved counter per kind and add a record when the
 * threshold is reached; the cleaner and waiter delays skip the counter. Bus messages about
 * upgrades, unlocks and cleaner hires mark records handled, as do the getters once nothing can be
 * bought against a complaint. The methods share `records`, `counters` and `satisfaction`, which
 * belong to `loadedWorldIndex`, so the right world has to be loaded before any of them is touched.
 * After a change to the records come the trim, the write and a recomputed score.
 */
#include "progression/complaints/passenger_complaint_mgr.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <unordered_set>
#include <vector>

#include "agents/passengers/new_customer_view.h"
#include "agents/staff/cleaner_mgr.h"
#include "agents/staff/waiter_mgr.h"
#include "framework/bus/send.h"
#include "framework/random/random_tool.h"
#include "framework/save/local_save.h"
#include "train/daytime/day_time_mgr.h"
#include "train/equipment/building_base.h"
#include "train/model/carriage_info.h"
#include "train/model/carriage_mgr.h"
#include "train/model/carriage_upgrade_info.h"
#include "train/reception/special_building_base.h"
#include "train/world/world_mgr.h"

namespace game {
namespace {

using framework::CarriageType;
using framework::CarriageUpgradeType;
using framework::LocalSave;
using framework::Send;
using framework::SendType;

// Worlds are numbered from 1 to `kWorldCount`, and the save keys use the same numbers.
constexpr int kFirstWorld = 1;
constexpr int kIdDigits = 32;
constexpr int kHexBase = 16;
constexpr float kLowBand = 30;   // at most: the low multiplier
constexpr float kHighBand = 70;  // above: the high multiplier

// Unlike most per-world keys, world 1 carries the suffix too.
std::string WorldKey(std::string_view base, int world) { return fmt::format("{0}_W{1}", base, world); }

// Makes 32 random hex digits. Nothing compares the id with those already in use; `MarkHandled`
// takes the first record that carries it.
std::string NewComplaintId() {
  static constexpr std::string_view kHex = "0123456789abcdef";
  std::string id(kIdDigits, '0');
  // `Range` has to leave out its upper bound here, as 16 would index past the sixteen digits. The
  // other random picks below rely on the same rule.
  for (char& digit : id) digit = kHex[static_cast<size_t>(framework::RandomTool::Range(0, kHexBase))];
  return id;
}

bool IsOpen(const PassengerComplaintRecord& record) { return !record.IsHandled; }

}  // namespace

PassengerComplaintMgr::PassengerComplaintMgr() { Init(); }

void PassengerComplaintMgr::Init() {
  // The constructor already runs this, and `EnsureLoadedWorld` calls it again each time, so
  // without the flag the handlers would be registered over and over.
  if (isInit) return;
  isInit = true;
  Send::RegisterMsg(SendType::CarriageUpgrade,
                    framework::BroadcastCallBack::Of<&PassengerComplaintMgr::OnCarriageUpgrade>(*this));
  Send::RegisterMsg(SendType::CarriageUnlcok,
                    framework::BroadcastCallBack::Of<&PassengerComplaintMgr::OnCarriageUnlock>(*this));
  Send::RegisterMsg(SendType::CleanerNumUp,
                    framework::BroadcastCallBack::Of<&PassengerComplaintMgr::OnCleanerNumUp>(*this));
  LoadWorldData(GetCurWorldIndexSafe());
}

void PassengerComplaintMgr::Reset() {
  for (int world = kFirstWorld; world <= kWorldCount; ++world) {
    LocalSave::SetList(WorldKey(COMPLAINT_RECORDS_SAVE_KEY, world), std::vector<PassengerComplaintRecord>{});
    LocalSave::SetList(WorldKey(COMPLAINT_COUNTERS_SAVE_KEY, world), std::vector<PassengerComplaintCounter>{});
    LocalSave::SetInt(WorldKey(COMPLAINT_SATISFACTION_SAVE_KEY, world), DEFAULT_SATISFACTION);
  }
  // Loads directly instead of through `EnsureLoadedWorld`, which would see the same world index
  // and keep the old lists in memory. The next save would then write them back over the emptied
  // store.
  LoadWorldData(GetCurWorldIndexSafe());
}

// Replaces the lists in memory when another world is asked for. Nothing is written back first, so
// a change has to be saved before a switch, and references into `records` or `counters` do not
// survive one.
void PassengerComplaintMgr::EnsureLoadedWorld(int worldIndex) {
  Init();
  if (loadedWorldIndex != worldIndex) LoadWorldData(worldIndex);
}

void PassengerComplaintMgr::EnsureLoadedCurWorld() { EnsureLoadedWorld(GetCurWorldIndexSafe()); }

int PassengerComplaintMgr::GetCurWorldIndexSafe() {
  // A stored index outside the range is pulled to the nearest world: 0 becomes 1 and 12 becomes 9.
  return std::clamp(LocalSave::GetInt(WorldMgr::CurIndex_SAVE_KEY, kFirstWorld), kFirstWorld, kWorldCount);
}

void PassengerComplaintMgr::LoadWorldData(int worldIndex) {
  // Set before anything else because the save methods below build their keys from it; with the old
  // index they would write this world's lists over another world's.
  loadedWorldIndex = worldIndex;
  records = LocalSave::GetList<PassengerComplaintRecord>(WorldKey(COMPLAINT_RECORDS_SAVE_KEY, worldIndex));
  counters = LocalSave::GetList<PassengerComplaintCounter>(WorldKey(COMPLAINT_COUNTERS_SAVE_KEY, worldIndex));
  satisfaction = LocalSave::GetInt(WorldKey(COMPLAINT_SATISFACTION_SAVE_KEY, worldIndex), DEFAULT_SATISFACTION);
  const bool trimmed = TrimRecords();
  // Written back only when the trim removed something, so an ordinary load does not touch the
  // store.
  if (trimmed) SaveRecords();
  if (FoldCounters()) SaveCounters();
  // The records decide the score: whatever was stored is replaced by the value that follows from
  // the open complaints just loaded.
  RecomputeSatisfaction();
  if (trimmed) SaveSatisfaction();
}

// With 10 points a complaint, up to two open ones (80 or more) give 1.1, three to six (70 down to
// 40) give 1, and seven or more (30 or less) give 0.9. It loads the asked world, which stays
// loaded afterwards, and does not resolve outdated complaints first as `GetSatisfaction` does.
float PassengerComplaintMgr::GetIncomeMultiplier(int worldIndex) {
  EnsureLoadedWorld(worldIndex);
  if (static_cast<float>(satisfaction) <= kLowBand) return 1 - REWARD_EFFECT;
  if (static_cast<float>(satisfaction) <= kHighBand) return 1;
  return 1 + REWARD_EFFECT;
}

float PassengerComplaintMgr::GetIncomeMultiplier() { return GetIncomeMultiplier(GetCurWorldIndexSafe()); }

int PassengerComplaintMgr::GetSatisfaction() {
  EnsureLoadedCurWorld();
  // Has to come before the return, since resolving a complaint raises the score. It also means
  // that this getter can write to the store and send messages.
  ResolveUnavailableComplaints();
  return satisfaction;
}

std::vector<PassengerComplaintRecord> PassengerComplaintMgr::GetComplaintRecords() {
  EnsureLoadedCurWorld();
  ResolveUnavailableComplaints();
  return records;
}

int PassengerComplaintMgr::GetUnresolvedCount() {
  EnsureLoadedCurWorld();
  ResolveUnavailableComplaints();
  // Counts after the resolving step, so complaints that nothing can be bought against are already
  // out of the number.
  return static_cast<int>(std::ranges::count_if(records, IsOpen));
}

// The triggers.

void PassengerComplaintMgr::RecordEquipmentInsufficient(BuildingBase* building, NewCustomerView* customerView) {
  // Without its data the building can tell neither its world nor its carriage type, so the event
  // is dropped. With it, the event counts for the building's own world, which need not be the
  // current one.
  if (!building || !building->Data) return;
  const CarriageType type = building->Data->carriageType;
  RecordInsufficient(building->Data->worldIndex, MapComplaintType(type), type, MapTargetUpgradeType(*building),
                     customerView);
}

void PassengerComplaintMgr::RecordBedInsufficient(NewCustomerView* customerView) {
  // No building is passed here, so the event goes to the current world and is always aimed at the
  // bed line of a sleeper carriage.
  RecordInsufficient(GetCurWorldIndexSafe(), PassengerComplaintType::RestSeatInsufficient, CarriageType::Sleeper,
                     CarriageUpgradeType::Bed, customerView);
}

void PassengerComplaintMgr::RecordSpecialEquipmentInsufficient(SpecialBuildingBase* building,
                                                               NewCustomerView* customerView) {
  if (!building || !building->Data) return;
  const CarriageType type = building->Data->carriageType;
  RecordInsufficient(building->Data->worldIndex, MapSpecialComplaintType(type), type,
                     MapSpecialTargetUpgradeType(*building), customerView);
}

void PassengerComplaintMgr::RecordDiningUpgradeInsufficient(BuildingBase* building, NewCustomerView* customerView) {
  if (building && building->Data) RecordGroup(ComplaintTriggerGroup::DiningUpgrade, *building->Data, customerView);
}

void PassengerComplaintMgr::RecordReceptionUpgradeInsufficient(SpecialBuildingBase* building,
                                                               NewCustomerView* customerView) {
  if (building && building->Data) RecordGroup(ComplaintTriggerGroup::ReceptionUpgrade, *building->Data, customerView);
}

void PassengerComplaintMgr::RecordSleepUpgradeInsufficient(BuildingBase* building, NewCustomerView* customerView) {
  if (building && building->Data) RecordGroup(ComplaintTriggerGroup::SleepUpgrade, *building->Data, customerView);
}

void PassengerComplaintMgr::RecordFacilityUpgradeInsufficient(BuildingBase* building, NewCustomerView* customerView) {
  if (building && building->Data) RecordGroup(ComplaintTriggerGroup::FacilityUpgrade, *building->Data, customerView);
}

void PassengerComplaintMgr::RecordCleanerWorkDuration(float durationSeconds, float reasonableDurationSeconds) {
  // A duration equal to the reasonable one is still fine. Once `NoReachMax` is false, no complaint
  // is raised, as hiring could not answer it.
  if (durationSeconds <= reasonableDurationSeconds || !CleanerMgr::Instance().NoReachMax()) return;
  RecordInsufficientImmediately(GetCurWorldIndexSafe(), PassengerComplaintType::TooMuchRelaxationYimeInsufficient,
                                CarriageType::Waiter, CarriageUpgradeType::CleaningStick, nullptr);
}

void PassengerComplaintMgr::RecordWaiterTeaWaitTooLong(NewCustomerView* customerView) {
  const CarriageUpgradeInfo* waiter = WaiterMgr::Instance().GetWaiterInfo();
  // At the top level no upgrade could shorten the wait, so the passenger does not complain about
  // it.
  if (!waiter || waiter->IsMax()) return;
  RecordInsufficientImmediately(GetCurWorldIndexSafe(),
                                PassengerComplaintType::WaiterTooSlowInBringingTheDrinksInsufficient,
                                CarriageType::Waiter, CarriageUpgradeType::Waiter, customerView);
}

void PassengerComplaintMgr::RecordGroup(ComplaintTriggerGroup group, const CarriageInfo& carriage,
                                        NewCustomerView* customerView) {
  // At most one rule of each group per carriage type offers two candidates; a small array holds them.
  std::array<const PassengerComplaintRule*, 4> candidates{};
  size_t count = 0;
  // Collects the rules of the group that this carriage can still do something about. The bound on
  // `count` drops matches beyond the array's four places instead of writing past its end.
  for (const auto& rule : ComplaintRules)
    if (rule.TriggerGroup == group && HasTriggerTarget(rule, carriage) && count < candidates.size())
      candidates[count++] = &rule;
  if (count == 0) return;
  // Each candidate is equally likely. The event is then counted under the chosen rule's primary
  // target, even if it was another of its targets that matched the carriage.
  const PassengerComplaintRule& rule = *candidates[static_cast<size_t>(framework::RandomTool::Range(0, int(count)))];
  RecordInsufficient(carriage.worldIndex, rule.ComplaintType, rule.PrimaryTarget().CarriageType,
                     rule.PrimaryTarget().UpgradeType, customerView);
}

// Looks at the lines of the given carriage only, while `FindTargetLine` searches all unlocked
// carriages of a type. One line that still passes the rule's state is enough.
bool PassengerComplaintMgr::HasTriggerTarget(const PassengerComplaintRule& rule, const CarriageInfo& carriage) {
  for (const auto& target : rule.Targets) {
    if (target.CarriageType != carriage.carriageType) continue;
    for (const CarriageUpgradeInfo* line : carriage.GetCarriageUpgradeInfo(target.UpgradeType))
      if (CanTriggerByTargetState(rule, *line)) return true;
  }
  return false;
}

void PassengerComplaintMgr::RecordInsufficient(int worldIndex, PassengerComplaintType complaintType,
                                               CarriageType carriageType, CarriageUpgradeType targetUpgradeType,
                                               NewCustomerView* customerView) {
  // Tested before the world is loaded and the event counted, so events that no purchase could
  // answer do not pile up in the counter.
  if (complaintType == PassengerComplaintType::None ||
      !CanCreateComplaint(complaintType, carriageType, targetUpgradeType))
    return;
  EnsureLoadedWorld(worldIndex);
  auto counter = std::ranges::find(counters, complaintType, &PassengerComplaintCounter::ComplaintType);
  // The insert may move the whole vector, so the iterator it returns has to replace the old one.
  if (counter == counters.end()) counter = counters.insert(counters.end(), {complaintType, 0});
  ++counter->PendingEventCount;
  const int threshold = GetComplaintTriggerCount(complaintType);
  if (counter->PendingEventCount < threshold) {
    SaveCounters();
    RecomputeSatisfaction();
    SaveSatisfaction();
    return;
  }
  int textIndex = 0;
  bool created = false;
  // Normally runs once, but a saved count may be higher, or the meal threshold may have dropped
  // with the number of beds. With a threshold of 3 and 7 pending events it runs twice and leaves
  // 1. The threshold is at least 3, so the loop ends.
  while (counter->PendingEventCount >= threshold) {
    counter->PendingEventCount -= threshold;
    // If the same complaint is already open, the events are used up all the same, and the
    // passenger only gets a text to say.
    if (HasUnresolvedComplaint(complaintType, carriageType, targetUpgradeType)) {
      textIndex = RandomComplaintTextIndex(complaintType);
    } else {
      textIndex = CreateComplaintRecord(complaintType, carriageType, targetUpgradeType);
      created = true;
    }
  }
  SaveCounters();
  // The records are stored before the message goes out, and one message is sent however many
  // rounds created something.
  if (created) {
    SaveRecords();
    Send::SendMsg(SendType::PassengerComplaintCreated, {worldIndex});
  }
  ShowBubble(customerView, GetComplaintText(complaintType, textIndex));
  RecomputeSatisfaction();
  SaveSatisfaction();
}

// The same as `RecordInsufficient` without the counter: a single event is enough to create a
// record. A repeat while that complaint is open shows a bubble but adds nothing.
void PassengerComplaintMgr::RecordInsufficientImmediately(int worldIndex, PassengerComplaintType complaintType,
                                                          CarriageType carriageType,
                                                          CarriageUpgradeType targetUpgradeType,
                                                          NewCustomerView* customerView) {
  if (complaintType == PassengerComplaintType::None ||
      !CanCreateComplaint(complaintType, carriageType, targetUpgradeType))
    return;
  EnsureLoadedWorld(worldIndex);
  int textIndex = 0;
  if (HasUnresolvedComplaint(complaintType, carriageType, targetUpgradeType)) {
    textIndex = RandomComplaintTextIndex(complaintType);
  } else {
    textIndex = CreateComplaintRecord(complaintType, carriageType, targetUpgradeType);
    SaveRecords();
    Send::SendMsg(SendType::PassengerComplaintCreated, {worldIndex});
  }
  ShowBubble(customerView, GetComplaintText(complaintType, textIndex));
  RecomputeSatisfaction();
  SaveSatisfaction();
}

void PassengerComplaintMgr::ShowBubble(NewCustomerView* customerView, std::string_view text) {
  // A passenger may be missing, as with cleaner complaints, or may have left the train already.
  // The order matters: the null test guards the other two calls.
  if (customerView && !customerView->removed() && !customerView->object().destroyed())
    customerView->ShowComplaintText(text);
}

int PassengerComplaintMgr::GetComplaintTriggerCount(PassengerComplaintType type) {
  // Meals come with every bed, so a big train would complain about food all the time.
  if (type == PassengerComplaintType::FoodInsufficient || type == PassengerComplaintType::DrinkInsufficient)
    return PassengerFeedbackTriggerInterval * std::max(1, CarriageMgr::Instance().HasBedNum());
  return PassengerFeedbackTriggerInterval;
}

bool PassengerComplaintMgr::HasUnresolvedComplaint(PassengerComplaintType type, CarriageType carriageType,
                                                   CarriageUpgradeType upgradeType) const {
  return std::ranges::any_of(records, [&](const PassengerComplaintRecord& record) {
    if (record.IsHandled || record.ComplaintType != type) return false;
    // One complaint about rest at a time, whichever carriage it names.
    if (type == PassengerComplaintType::RestSeatInsufficient) return true;
    return record.CarriageType == carriageType && record.TargetUpgradeType == upgradeType;
  });
}

// Tells whether this line still leaves the rule something to buy.
bool PassengerComplaintMgr::CanTriggerByTargetState(const PassengerComplaintRule& rule,
                                                    const CarriageUpgradeInfo& upgradeInfo) {
  switch (rule.TriggerUntilState) {
    case ComplaintTargetState::UntilUnlocked:
      return !upgradeInfo.IsUnlock();
    case ComplaintTargetState::UntilMaxLevel:
      return !upgradeInfo.IsMax();
    case ComplaintTargetState::UntilCleanerMax:
      // Such rules depend on the number of cleaners, not on a line. Callers ask `CleanerMgr`
      // before they get here, and elsewhere the false keeps these rules from being matched with a
      // line.
      return false;
  }
  return false;
}

// Tells whether buying something could still answer the complaint. It is used both to let a new
// complaint in and, in `ResolveUnavailableComplaints`, to decide whether an open one may stay.
bool PassengerComplaintMgr::CanCreateComplaint(PassengerComplaintType type, CarriageType carriageType,
                                               CarriageUpgradeType upgradeType) {
  const PassengerComplaintRule* rule = GetComplaintRule(type);
  if (!rule) return false;
  if (rule->TriggerUntilState == ComplaintTargetState::UntilCleanerMax) return CleanerMgr::Instance().NoReachMax();
  if (FindComplaintTargetUpgrade(type, carriageType, upgradeType)) return true;
  // Without a suitable line in an unlocked carriage, only the rules about unlocking can go on:
  // buying a further carriage of a target type would also help.
  if (rule->TriggerUntilState != ComplaintTargetState::UntilUnlocked) return false;
  return std::ranges::any_of(rule->Targets, [](const ComplaintUpgradeTarget& target) {
    int unlocked = 0;
    CarriageInfo* next = nullptr;
    (void)CarriageMgr::Instance().GetCarriageInfoData(target.CarriageType, unlocked, next);
    return next != nullptr;
  });
}

CarriageUpgradeInfo* PassengerComplaintMgr::FindComplaintTargetUpgrade(PassengerComplaintType type,
                                                                       CarriageType carriageType,
                                                                       CarriageUpgradeType upgradeType) {
  const PassengerComplaintRule* rule = GetComplaintRule(type);
  if (!rule) return nullptr;
  // The returned span may point at this variable, so it has to outlive the loop.
  ComplaintUpgradeTarget single{};
  for (const auto& target : GetComplaintUpgradeTargets(type, carriageType, upgradeType, single))
    if (CarriageUpgradeInfo* line = FindTargetLine(*rule, target)) return line;
  return nullptr;
}

CarriageUpgradeInfo* PassengerComplaintMgr::FindTargetLine(const PassengerComplaintRule& rule,
                                                           const ComplaintUpgradeTarget& target) {
  int unlocked = 0;
  CarriageInfo* next = nullptr;
  for (const auto& carriage : CarriageMgr::Instance().GetCarriageInfoData(target.CarriageType, unlocked, next)) {
    // Lines of a carriage that is still locked cannot be bought, so they are no target.
    if (!carriage->IsUnlcok()) continue;
    for (CarriageUpgradeInfo* line : carriage->GetCarriageUpgradeInfo(target.UpgradeType))
      if (CanTriggerByTargetState(rule, *line)) return line;
  }
  return nullptr;
}

// Changes the list in memory only; the caller still has to save the records and recompute the
// score.
int PassengerComplaintMgr::CreateComplaintRecord(PassengerComplaintType type, CarriageType carriageType,
                                                 CarriageUpgradeType upgradeType) {
  PassengerComplaintRecord record;
  record.CarriageType = carriageType;
  record.TargetUpgradeType = upgradeType;
  // The line found decides what the record names, which may differ from the pair asked for when
  // the rule has several targets. If none is found, both SIDs stay unset, and that marks the
  // record as one for `OnCarriageUnlock` to resolve.
  if (const CarriageUpgradeInfo* line = FindComplaintTargetUpgrade(type, carriageType, upgradeType)) {
    if (line->belongCarriageInfo) record.CarriageType = line->belongCarriageInfo->carriageType;
    record.TargetUpgradeType = line->upgradeType;
    record.TargetCarriageSID = line->CarriageSID;
    record.TargetUpgradeSID = line->SID;
  }
  record.ComplaintId = NewComplaintId();
  record.ComplaintType = type;
  record.ComplaintTextIndex = RandomComplaintTextIndex(type);
  record.PassengerName = std::string(RandomText(RandomPassengerNames));
  // Kept within one day, from 0 to 86399 seconds, with the fraction cut off. The trim compares
  // these values to find the oldest record.
  record.CreateDayTime = std::clamp(static_cast<int>(DayTimeMgr::Instance().currentTime), 0, kDayLength - 1);
  record.IsHandled = false;
  // Copied out because `record` is moved into the list on the next line.
  const int textIndex = record.ComplaintTextIndex;
  // Goes to the front to keep the list newest first. The searches for the newest complaint take
  // the first match and depend on this.
  records.insert(records.begin(), std::move(record));
  TrimRecords();
  return textIndex;
}

int PassengerComplaintMgr::RandomComplaintTextIndex(PassengerComplaintType type) const {
  const int lineCount = static_cast<int>(GetComplaintTexts(type).size());
  if (lineCount == 0) return 0;
  // The lines no record of the kind says yet, so one train does not repeat itself.
  std::array<int, 8> unused{};
  size_t count = 0;
  for (int index = 0; index < lineCount && count < unused.size(); ++index) {
    // Handled records count as well, so a text stays used until its record is trimmed. With five
    // lines of which 0 and 2 are used, the choice is among 1, 3 and 4.
    const bool used = std::ranges::any_of(records, [&](const PassengerComplaintRecord& record) {
      return record.ComplaintType == type && record.ComplaintTextIndex == index;
    });
    if (!used) unused[count++] = index;
  }
  // Every line is in use, so repeating one cannot be avoided.
  if (count == 0) return framework::RandomTool::Range(0, lineCount);
  return unused[static_cast<size_t>(framework::RandomTool::Range(0, static_cast<int>(count)))];
}

std::string_view PassengerComplaintMgr::RandomText(std::span<const std::string_view> texts) {
  if (texts.empty()) return {};
  return texts[static_cast<size_t>(framework::RandomTool::Range(0, static_cast<int>(texts.size())))];
}

bool PassengerComplaintMgr::TrimRecords() {
  // Both trims run before the results are combined; a direct `||` on the calls would skip the
  // second whenever the first removed something.
  const bool open = TrimRecordsByHandledState(false, MAX_UNHANDLED_RECORD_COUNT);
  const bool handled = TrimRecordsByHandledState(true, MAX_HANDLED_RECORD_COUNT);
  return open || handled;
}

// Removes the oldest records of that state, one by one, down to `maxCount`: the same as picking the excess at once,
// for removing one never changes the order of the rest. In one pass, as a saved list may be of any length.
bool PassengerComplaintMgr::TrimRecordsByHandledState(bool isHandled, int maxCount) {
  std::vector<size_t> ofState;
  for (size_t index = 0; index < records.size(); ++index)
    if (records[index].IsHandled == isHandled) ofState.push_back(index);
  const size_t keep = static_cast<size_t>(std::max(maxCount, 0));
  if (ofState.size() <= keep) return false;
  // The oldest by the clock; of equal times the one further down the list (the older) goes first.
  const auto older = [this](size_t a, size_t b) {
    const int first = records[a].CreateDayTime;
    const int second = records[b].CreateDayTime;
    return first != second ? first < second : a > b;
  };
  const auto excess = static_cast<std::ptrdiff_t>(ofState.size() - keep);
  // Brings the oldest records to the front without sorting the rest. With 17 open records and a
  // limit of 15, the excess is 2, and the first two indices are the ones to remove. With a limit
  // of 0 the excess reaches the end, and all of them go.
  std::ranges::nth_element(ofState, ofState.begin() + excess, older);
  std::vector<bool> removed(records.size(), false);
  for (auto index = ofState.begin(); index != ofState.begin() + excess; ++index) removed[*index] = true;
  size_t kept = 0;
  for (size_t index = 0; index < records.size(); ++index)
    if (!removed[index]) records[kept++] = std::move(records[index]);
  records.resize(kept);
  return true;
}

// A hand-written save may repeat a kind's counter any number of times, and each counted event would write them all
// again; the first is the one that counts, so the rest go.
bool PassengerComplaintMgr::FoldCounters() {
  std::unordered_set<PassengerComplaintType> seen;
  // The set is captured by reference, so copies of the predicate made by the algorithm still share
  // it. The insert fails for a kind seen before, which marks that counter for removal.
  return std::erase_if(counters, [&seen](const PassengerComplaintCounter& counter) {
           return !seen.insert(counter.ComplaintType).second;
         }) > 0;
}

void PassengerComplaintMgr::MarkRecordHandled(PassengerComplaintRecord& record) {
  record.IsHandled = true;
  // The message carries a pointer into `records`, good only until the list next changes. This is
  // why callers finish their loop first and call `AfterResolve`, which trims, afterwards.
  Send::SendMsg(SendType::PassengerComplaintHandled, {&record, loadedWorldIndex});
}

void PassengerComplaintMgr::MarkHandled(std::string_view complaintId) {
  // Searches only the lists loaded at the moment. An unknown id, or one handled before, changes
  // nothing and sends no message.
  auto record = std::ranges::find(records, complaintId, &PassengerComplaintRecord::ComplaintId);
  if (record == records.end() || record->IsHandled) return;
  MarkRecordHandled(*record);
  AfterResolve();
}

void PassengerComplaintMgr::AfterResolve() {
  // A newly handled record may be the eleventh of its state, so the trim comes first and the store
  // receives the shortened list.
  TrimRecords();
  SaveRecords();
  RecomputeSatisfaction();
  SaveSatisfaction();
}

// Resolution.

void PassengerComplaintMgr::OnCarriageUpgrade(const framework::Payload& objs) {
  if (objs.size() < 2) return;
  const CarriageUpgradeInfo* line = nullptr;
  try {
    // The line is expected as the second value of the payload. A message with another type there
    // is ignored and does not let the exception out.
    line = objs.Get<CarriageUpgradeInfo*>(1);
  } catch (const framework::PayloadError&) {
    return;
  }
  if (!line || !line->belongCarriageInfo || !line->belongCarriageInfo->IsUnlcok()) return;
  EnsureLoadedWorld(line->worldIndex);
  bool resolved = false;
  for (const auto& rule : ComplaintRules) {
    if (!rule.HasTarget(line->belongCarriageInfo->carriageType, line->upgradeType)) continue;
    // Rules with `UnlockOnce` react only to the step that brings the line to level 1; later levels
    // do not help them. Rules resolved by hiring cleaners pass neither test and are left to
    // `OnCleanerNumUp`.
    const bool allowed = rule.ResolveMode == ComplaintResolveMode::EveryUpgrade ||
                         (rule.ResolveMode == ComplaintResolveMode::UnlockOnce && line->Level() == 1);
    if (allowed && TryMarkResolvedByUpgrade(rule.ComplaintType, *line)) resolved = true;
  }
  // One upgrade can answer several rules, so the trim and the writes wait until all of them have
  // been tried.
  if (resolved) AfterResolve();
}

bool PassengerComplaintMgr::TryMarkResolvedByUpgrade(PassengerComplaintType type,
                                                     const CarriageUpgradeInfo& upgradeInfo) {
  const auto sameKind = [&](const PassengerComplaintRecord& record) {
    return !record.IsHandled && record.ComplaintType == type && record.TargetUpgradeType == upgradeInfo.upgradeType;
  };
  bool matched = false;
  for (auto& record : records) {
    // First choice: every open complaint that names exactly this line. Both SIDs have to be set,
    // so records without a particular line cannot match here.
    if (sameKind(record) && record.TargetCarriageSID > 0 && !record.TargetUpgradeSID.empty() &&
        record.TargetCarriageSID == upgradeInfo.CarriageSID && record.TargetUpgradeSID == upgradeInfo.SID) {
      MarkRecordHandled(record);
      matched = true;
    }
  }
  if (matched) return true;
  // Another line of the kind helps as well: the newest complaint about it goes.
  auto newest = std::ranges::find_if(records, sameKind);
  if (newest == records.end()) return false;
  MarkRecordHandled(*newest);
  return true;
}

void PassengerComplaintMgr::OnCarriageUnlock(const framework::Payload& objs) {
  if (objs.empty()) return;
  const CarriageInfo* carriage = nullptr;
  try {
    carriage = objs.Get<CarriageInfo*>(0);
  } catch (const framework::PayloadError&) {
    return;
  }
  if (!carriage) return;
  EnsureLoadedWorld(carriage->worldIndex);
  const CarriageType type = carriage->carriageType;
  const PassengerComplaintType kind = MapComplaintType(type);
  // Carriage types that map to no complaint kind cannot answer any record.
  if (kind == PassengerComplaintType::None) return;
  bool resolved = false;
  for (auto& record : records) {
    if (record.IsHandled || record.ComplaintType != kind) continue;
    // Records aimed at a particular line wait for an upgrade of it; a new carriage settles only
    // those that were created without one.
    if (record.TargetCarriageSID > 0 || !record.TargetUpgradeSID.empty()) continue;
    // For rest complaints any rest carriage will do, in line with `HasUnresolvedComplaint`, which
    // allows one of them at a time whatever its carriage. Unlike an upgrade, an unlock resolves
    // all the records that match.
    const bool sameType = record.CarriageType == type ||
                          (kind == PassengerComplaintType::RestSeatInsufficient && IsRestCarriageType(type));
    if (!sameType) continue;
    MarkRecordHandled(record);
    resolved = true;
  }
  if (resolved) AfterResolve();
}

void PassengerComplaintMgr::OnCleanerNumUp(const framework::Payload& /*objs*/) {
  const PassengerComplaintRule* rule = GetComplaintRule(PassengerComplaintType::TooMuchRelaxationYimeInsufficient);
  if (!rule || rule->ResolveMode != ComplaintResolveMode::EveryCleanerUpgrade) return;
  EnsureLoadedCurWorld();
  // The first match is the newest. Each message settles one complaint, so two open ones take two
  // hires.
  auto newest = std::ranges::find_if(records, [](const PassengerComplaintRecord& record) {
    return !record.IsHandled && record.ComplaintType == PassengerComplaintType::TooMuchRelaxationYimeInsufficient;
  });
  if (newest == records.end()) return;
  MarkRecordHandled(*newest);
  AfterResolve();
}

void PassengerComplaintMgr::ResolveUnavailableComplaints() {
  // `CanCreateComplaint` asks about the carriages and cleaners of the current world, so the
  // records of another world would be judged by the wrong train.
  if (loadedWorldIndex != GetCurWorldIndexSafe()) return;
  bool resolved = false;
  for (auto& record : records) {
    // The test that lets a complaint in also keeps it open. When the last line a rule could use
    // reaches its top level, for example, the test fails and the record is marked handled.
    if (record.IsHandled || CanCreateComplaint(record.ComplaintType, record.CarriageType, record.TargetUpgradeType))
      continue;
    MarkRecordHandled(record);
    resolved = true;
  }
  if (resolved) AfterResolve();
}

bool PassengerComplaintMgr::CreateCheatComplaintForCurrentWorld() {
  EnsureLoadedCurWorld();
  std::vector<CheatComplaintCandidate> candidates;
  for (const auto& rule : ComplaintRules) {
    const bool open = std::ranges::any_of(records, [&](const PassengerComplaintRecord& record) {
      return !record.IsHandled && record.ComplaintType == rule.ComplaintType;
    });
    // A kind that already has an open complaint is left out, so repeated calls work through the
    // remaining kinds until there is no candidate.
    if (open) continue;
    if (rule.TriggerUntilState == ComplaintTargetState::UntilCleanerMax) {
      // This kind has no line to measure, so it enters with the lowest weight, 1.
      if (CleanerMgr::Instance().NoReachMax())
        candidates.push_back({rule.ComplaintType, CarriageType::Waiter, CarriageUpgradeType::CleaningStick, 1});
      continue;
    }
    for (const auto& target : rule.Targets) {
      const CarriageUpgradeInfo* line = FindTargetLine(rule, target);
      if (!line) continue;
      // Lines far from their top complain more often.
      const int headroom = line->refCarriageUpgrade->MaxLevel - line->Level() + 1;
      candidates.push_back(
          {rule.ComplaintType, target.CarriageType, target.UpgradeType, static_cast<float>(std::max(1, headroom))});
    }
  }
  if (candidates.empty()) return false;
  std::vector<float> weights;
  weights.reserve(candidates.size());
  // Weights and candidates are matched by position, so both have to keep the same order and
  // length.
  for (const auto& candidate : candidates) weights.push_back(candidate.Weight);
  const auto chosen = framework::RandomTool::RandomWithWeight(candidates, weights);
  // Goes straight to the record, past the counters, so pending events of the kind stay as they
  // are. No passenger is involved, and no bubble is shown.
  CreateComplaintRecord(chosen.ComplaintType, chosen.CarriageType, chosen.TargetUpgradeType);
  SaveRecords();
  Send::SendMsg(SendType::PassengerComplaintCreated, {loadedWorldIndex});
  RecomputeSatisfaction();
  SaveSatisfaction();
  return true;
}

// Score and store.

void PassengerComplaintMgr::RecomputeSatisfaction() {
  const int open = static_cast<int>(std::ranges::count_if(records, IsOpen));
  // Three open complaints give 100 - 30 = 70. The first case sets the floor: up to 15 may be open,
  // and 12 would otherwise give -20.
  satisfaction = open >= MAX_UNRESOLVED_TO_ZERO ? 0 : DEFAULT_SATISFACTION - kPointsPerComplaint * open;
}

void PassengerComplaintMgr::SaveRecords() const {
  // The key comes from the loaded world, not the current one, so this has to run before another
  // world is loaded. The same holds for the two saves below.
  LocalSave::SetList(WorldKey(COMPLAINT_RECORDS_SAVE_KEY, loadedWorldIndex), records);
}

void PassengerComplaintMgr::SaveCounters() const {
  LocalSave::SetList(WorldKey(COMPLAINT_COUNTERS_SAVE_KEY, loadedWorldIndex), counters);
}

void PassengerComplaintMgr::SaveSatisfaction() const {
  LocalSave::SetInt(WorldKey(COMPLAINT_SATISFACTION_SAVE_KEY, loadedWorldIndex), satisfaction);
}

}  // namespace game
