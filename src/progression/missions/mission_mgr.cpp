/*
 * Runs a set of mission slots for each world and keeps their state in the local save. A slot holds
 * either a level mission, tied to a table row and one upgrade line, or a random one that counts
 * amounts. Upgrade and value messages reach the manager, which passes them to the world concerned,
 * and the world advances its matching slots. Completing a slot empties it, pays the reward and
 * goes back through the manager so that the world can refill it. Slots look up their rows through
 * the manager while being built, so a world must be registered, with its rows loaded, before its
 * slots are created.
 */
#include "progression/missions/mission_mgr.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/text.h"
#include "framework/bus/send.h"
#include "framework/random/random_tool.h"
#include "framework/save/local_save.h"
#include "framework/tools/tool_mgr.h"
#include "framework/tools/util.h"
#include "train/economy/currency_mgr.h"
#include "train/model/carriage_info.h"
#include "train/model/carriage_mgr.h"
#include "train/model/carriage_upgrade_info.h"
#include "train/model/carriage_world_info.h"
#include "train/world/world_mgr.h"

namespace game {
namespace {

using framework::BroadcastCallBack;
using framework::LocalSave;
using framework::Send;
using framework::SendType;

constexpr int kFirstWorld = 1;
// Below this income figure an earning mission would be trivial or endless: play time instead.
constexpr double kMinIncomeForEarn = 10;
constexpr int kRandomDrawMax = 4;  // a in 1 .. 4
constexpr int kDescUnitCount = 3;
constexpr int kSecondsPerMinute = 60;

// A whole number, halves to even, as missions store their values.
double Whole(double value) { return std::nearbyint(value); }
std::string WholeText(double value) { return fmt::format("{:.0f}", Whole(value)); }

// Amounts are saved as text because they can outgrow an int; a key that was never saved reads as
// 0.
double ParseSaved(std::string_view key) {
  double value = 0;
  framework::Util::TryDoubleParse(LocalSave::GetString(key, "0"), value);
  return value;
}

// Per-world keys that leave world 1 bare.
std::string WorldSuffix(std::string_view base, int world, std::string_view separator = "_") {
  // For base "MissionState_7", world 1 gives "MissionState_7" and world 2 gives
  // "MissionState_7_2". Changing this format would orphan existing saves.
  return world <= kFirstWorld ? std::string(base) : fmt::format("{}{}{}", base, separator, world);
}

const CarriageWorldInfo* WorldInfo(int world) { return CarriageMgr::Instance().GetCarriageWorldInfo(world); }

// The row's carriage in that world, without a log when the world has none.
const CarriageInfo* RowCarriage(int world, const framework::RefMission& row) {
  const CarriageWorldInfo* info = WorldInfo(world);
  if (!info) return nullptr;
  for (const auto& carriage : info->Carriages(row.CarriageType))
    if (carriage->CarriageSID == row.CarriageSID) return carriage.get();
  return nullptr;
}

// The row's line in that world, or null.
const CarriageUpgradeInfo* RowLine(int world, const framework::RefMission& row) {
  const CarriageInfo* carriage = RowCarriage(world, row);
  if (!carriage) return nullptr;
  // Line ids join carriage and upgrade: carriage 3 with upgrade 102 is looked up as "3_102".
  const std::string sid = fmt::format("{0}_{1}", row.CarriageSID, row.UpgradeSID);
  for (const CarriageUpgradeInfo* line : carriage->GetCarriageUpgradeInfo(row.LVProfitType))
    if (line->SID == sid) return line;
  return nullptr;
}

double WorldIncome(int world) {
  const CarriageWorldInfo* info = WorldInfo(world);
  return info ? info->LogIncome : 0;
}

bool IsRandomType(MissionType type) {
  return std::ranges::find(MissionWorldInfo::randomTypeList, type) != MissionWorldInfo::randomTypeList.end();
}

}  // namespace

// One row.

MissionData::MissionData(int world, const framework::RefMission& row)
    : BelongWorldIndex(world),
      refMission(&row),
      stateKey_(WorldSuffix(fmt::format("MissionState_{}", row.MissionId), world)) {
  // A row with no saved state starts as Idle, which makes it available to a slot.
  m_state = static_cast<MissionState>(LocalSave::GetInt(stateKey_, static_cast<int>(MissionState::Idle)));
}

void MissionData::SetState(MissionState state) {
  m_state = state;
  LocalSave::SetInt(stateKey_, static_cast<int>(state));
}

// One slot.

MissionInfo::MissionInfo(int worldIndex, int index) : world(worldIndex), MissionIndex(index) {
  // Only the id is needed to find a level mission's row again after a restart. The row must be set
  // before RefreshData, which picks both its data source and its progress key by it.
  SetDataID(LocalSave::GetInt(SlotKey("MissionDataID_"), 0));
  missionData = MissionMgr::Instance().GetMissionData(world, m_dataID);
  RefreshData();
}

std::string MissionInfo::SlotKey(std::string_view base) const {
  return WorldSuffix(fmt::format("{}{}", base, MissionIndex), world);
}

// A level mission's progress is keyed by its upgrade line, not by its slot, so it follows the line
// whichever slot shows it. Other missions use a key of the slot's own. The key therefore changes
// the moment missionData is set or cleared, and the order of those steps matters wherever progress
// is written.
std::string MissionInfo::ProgressKey() const {
  if (missionData) {
    const auto& row = *missionData->refMission;
    return fmt::format("{}_{}_{}_{}", framework::EnumName(row.LVProfitType), world, row.UpgradeSID, row.CarriageSID);
  }
  return fmt::format("MissionCur_{}_{}", MissionIndex, world);
}

void MissionInfo::SetDataID(int id) {
  m_dataID = id;
  LocalSave::SetInt(SlotKey("MissionDataID_"), id);
}

void MissionInfo::SetCurValue(double value) {
  m_curValue = Whole(value);
  LocalSave::SetString(ProgressKey(), WholeText(m_curValue));
}

// A target of 0 also marks the slot as empty: InitCurMission looks for a new mission for such a
// slot when it rebuilds the list.
void MissionInfo::SetTargetValue(double value) {
  m_targetValue = Whole(value);
  LocalSave::SetString(SlotKey("MissionTarget_"), WholeText(m_targetValue));
}

void MissionInfo::SetReward(int reward) {
  m_reward = reward;
  LocalSave::SetInt(SlotKey("MissionReward_"), reward);
}

void MissionInfo::SetMissionType(MissionType type) {
  m_type = type;
  LocalSave::SetInt(SlotKey("MissionType_"), static_cast<int>(type));
}

void MissionInfo::SetRewardType(RewardType type) {
  m_rewardType = type;
  LocalSave::SetInt(SlotKey("MissionRewardType_"), static_cast<int>(type));
}

// Reloads the slot. With a row, target, reward and types come from the table and overwrite the
// saved copies, so an edited table takes effect on a mission in progress. Without one, everything
// comes from the slot's own keys. Progress is read from the save in both cases.
void MissionInfo::RefreshData() {
  if (missionData) {
    const auto& row = *missionData->refMission;
    SetTargetValue(row.Condition);
    SetReward(row.RewardValue);
    SetMissionType(row.MissionType);
    SetRewardType(row.RewardType);
  } else {
    m_targetValue = Whole(ParseSaved(SlotKey("MissionTarget_")));
    SetReward(LocalSave::GetInt(SlotKey("MissionReward_"), 0));
    SetMissionType(static_cast<MissionType>(LocalSave::GetInt(SlotKey("MissionType_"), 0)));
    SetRewardType(static_cast<RewardType>(LocalSave::GetInt(SlotKey("MissionRewardType_"), 0)));
  }
  SetCurValue(ParseSaved(ProgressKey()));
}

void MissionInfo::AddValue(double value) {
  // A level mission counts levels, not amounts.
  if (missionData) {
    // The amount is ignored here; progress is reread from the line's key, and OnlVUp is what
    // raises it.
    RefreshData();
    return;
  }
  SetCurValue(m_curValue + value);
}

// Fills the slot with a random mission, using the type's number as its id. RefreshData reads the
// values back from the save, so it has to come after the setters, and missionData must already be
// null or the row's values would replace these.
void MissionInfo::SetData(MissionType type, double target, int reward) {
  SetMissionType(type);
  SetTargetValue(target);
  SetReward(reward);
  SetDataID(static_cast<int>(type));
  SetRewardType(RewardType::Diamond);
  RefreshData();
}

void MissionInfo::SetData(MissionData& data) {
  // Set first, so that the progress read and written below uses the line's key.
  missionData = &data;
  SetDataID(data.refMission->MissionId);
  SetTargetValue(data.refMission->Condition);
  RefreshData();
  // Levels gained before the mission was given count: a line already at level 8 starts the mission
  // at 8. If the world has no such line, the saved progress stands.
  if (const CarriageUpgradeInfo* line = RowLine(world, *data.refMission)) SetCurValue(line->Level());
}

void MissionInfo::CompleteMission() {
  if (!CanComplete()) return;
  // Kept for the message at the end, since the id is cleared and the slot may hold its next
  // mission by then.
  const int dataId = m_dataID;
  SetTargetValue(0);
  SetMissionType(MissionType::Null);
  if (missionData) {
    missionData->Complete();
    // Cleared before SetCurValue(0) below, so the zero goes to the slot's key and the line's saved
    // level survives.
    missionData = nullptr;
  }
  SetDataID(0);
  auto& wallet = CurrencyMgr::Instance();
  switch (m_rewardType) {
    case RewardType::Coin:
      wallet.AddCoin_Abs(m_reward);
      break;
    case RewardType::Diamond:
      wallet.AddDiamond(m_reward);
      break;
    case RewardType::Item:
      break;
  }
  // Only after the payout, which reads m_reward.
  SetReward(0);
  SetCurValue(0);
  // Refills this slot, so it must follow all the clearing above; otherwise the new mission would
  // be wiped. Listeners of the message below already see the new mission and the raised count.
  MissionMgr::Instance().MissionComplete(world, *this);
  Send::SendMsg(SendType::MissionComplete, {MissionIndex, dataId, world});
}

void MissionInfo::Reset() {
  // While the row is still set this clears the line's key; SetCurValue(0) further down, with the
  // row gone, clears the slot's key.
  LocalSave::SetString(ProgressKey(), "0");
  SetTargetValue(0);
  missionData = nullptr;
  SetMissionType(MissionType::Null);
  SetCurValue(0);
  SetDataID(0);
  SetReward(0);
}

std::string MissionInfo::GetDesc() const {
  if (missionData) return missionData->refMission->Desc;
  switch (m_type) {
    case MissionType::PlayTime:
      return "Play for {0}m";
    case MissionType::Earn:
      return "Earn {0} cash";
    case MissionType::Serve:
      return "Served {0} passengers";
    default:
      return {};
  }
}

void MissionInfo::GetDesc_HasValue(engine::Text* text) const {
  const std::string format = GetDesc();
  const std::string target = framework::ToolMgr::ACNumToRound(m_targetValue, kDescUnitCount);
  if (!missionData) {
    const framework::Value args[] = {target};
    framework::Util::SetTextFormat(text, format, framework::ToolMgr::SafeStringFormat(format, args));
    return;
  }
  const auto& row = *missionData->refMission;
  const auto* upgradeRow = framework::RefCarriageUpgrade::GetRef(row.LVProfitType, row.CarriageType);
  // The level shown comes from the line's place in its group: UpgradeSID 103 with StartUpgradeSID
  // 101 gives 103 - 101 + 2 = 4. Only level missions pass this second argument.
  const int level = row.UpgradeSID - (upgradeRow ? upgradeRow->StartUpgradeSID : 0) + 2;
  const framework::Value args[] = {target, level};
  framework::Util::SetTextFormat(text, format, framework::ToolMgr::SafeStringFormat(format, args));
}

// One world.

void MissionWorldInfo::initData(int world) {
  BelongWorldIndex = world;
  CompleteMissionNum = LocalSave::GetInt(CompleteKey(), 0);
  // Slots hold raw pointers into this list, so it must not be rebuilt under live slots. Init calls
  // this on a new world that has none yet.
  missionDataList.clear();
  for (const auto& [id, row] : framework::RefMission::cacheMap())
    missionDataList.push_back(std::make_unique<MissionData>(world, row));
}

std::string MissionWorldInfo::CompleteKey() const {
  return WorldSuffix("CompleteMissionNum_SAVE_KEY", BelongWorldIndex, "_W");
}

void MissionWorldInfo::SetCompleteMissionNum(int count) {
  CompleteMissionNum = count;
  LocalSave::SetInt(CompleteKey(), count);
}

void MissionWorldInfo::InitCurMission() {
  CurMissionList.clear();
  for (int index = 0; index < maxSelectMission; ++index) {
    auto slot = std::make_unique<MissionInfo>(BelongWorldIndex, index);
    // The slot joins the list only afterwards, so SetMissionInfo counts just the slots before it.
    if (slot->TargetValue() == 0) SetMissionInfo(*slot);
    CurMissionList.push_back(std::move(slot));
  }
}

MissionData* MissionWorldInfo::GetMissionData(int missionID) {
  for (const auto& data : missionDataList)
    if (data->refMission->MissionId == missionID) return data.get();
  return nullptr;
}

// Each world's list holds every row of the table, so this also filters out rows whose carriage the
// world doesn't have.
bool MissionWorldInfo::IsRowCarriageUnlocked(const framework::RefMission& row) const {
  const CarriageInfo* carriage = RowCarriage(BelongWorldIndex, row);
  return carriage && carriage->IsUnlcok();
}

void MissionWorldInfo::SetMissionInfo(MissionInfo& info) {
  // Counts the other slots whose type isn't a random one. With two level missions running, a third
  // slot counts 2 and gets a random mission; when one of those two is refilled it counts 1 and
  // takes a row instead.
  const auto others = std::ranges::count_if(
      CurMissionList, [&info](const auto& slot) { return slot.get() != &info && !IsRandomType(slot->Type()); });
  if (others > 1) {
    engine::Engine::Current().log().Info("生成随机的循环任务");
    std::vector<MissionType> types(randomTypeList.begin(), randomTypeList.end());
    MissionType type = framework::RandomTool::RandomGet(types, false);
    // Replaces whatever was drawn, Serve included. A world without info has income 0 and ends up
    // here too.
    if (WorldIncome(BelongWorldIndex) < kMinIncomeForEarn) type = MissionType::PlayTime;
    SetRandomMission(info, type);
    return;
  }
  // Takes the first Idle row in list order whose carriage is unlocked. If none fits, the slot is
  // left as it was, and RefreshMission can try again while its type is Null.
  for (const auto& data : missionDataList) {
    if (data->State() != MissionState::Idle || !IsRowCarriageUnlocked(*data->refMission)) continue;
    // Marked and saved at once, so the search for another slot skips this row.
    data->SetState(MissionState::Doing);
    info.SetData(*data);
    return;
  }
}

// One draw sets both target and reward, so a longer mission pays more. With a = 2, Serve asks for
// 4 passengers, PlayTime for 6 minutes, and Earn at an income of 50 for 50 * 3 * 60 = 9000; each
// pays 4 diamonds.
void MissionWorldInfo::SetRandomMission(MissionInfo& info, MissionType missionType) {
  const int a = framework::RandomTool::Range(1, kRandomDrawMax + 1);
  double target = 0;
  switch (missionType) {
    case MissionType::Serve:
      target = a + 2;
      break;
    case MissionType::Earn:
      target = WorldIncome(BelongWorldIndex) * (a + 1) * kSecondsPerMinute;
      break;
    case MissionType::PlayTime:
      target = a + 4;
      break;
    default:
      break;
  }
  info.SetData(missionType, target, a + 2);
}

void MissionWorldInfo::MissionValueAdd(MissionType type, double value) {
  for (const auto& slot : CurMissionList)
    if (slot->Type() == type) slot->AddValue(value);
  Send::SendMsg(SendType::MissionValueChange);
}

void MissionWorldInfo::OnlVUp(const CarriageUpgradeInfo& line) {
  for (const auto& slot : CurMissionList) {
    if (!slot->missionData || slot->missionData->refMission->LVProfitType != line.upgradeType) continue;
    // Progress only rises here: a slot at 5 ignores a line at level 4 or 5.
    if (slot->CurValue() >= line.Level()) continue;
    slot->SetCurValue(line.Level());
    Send::SendMsg(SendType::MissionValueChange);
  }
}

void MissionWorldInfo::MissionComplete(MissionInfo& info) {
  SetMissionInfo(info);
  // Other slots may have stayed empty for want of an unlocked carriage, so they get another try as
  // well.
  RefreshMission();
  SetCompleteMissionNum(CompleteMissionNum + 1);
}

void MissionWorldInfo::RefreshMission() {
  for (const auto& slot : CurMissionList)
    if (slot->Type() == MissionType::Null) SetMissionInfo(*slot);
}

void MissionWorldInfo::Reset() {
  SetCompleteMissionNum(0);
  for (const auto& data : missionDataList) data->Reset();
  // The old slots must be cleared before InitCurMission, because the new ones load from the same
  // keys. The zero targets left behind make each of them look for a new mission.
  for (const auto& slot : CurMissionList) slot->Reset();
  InitCurMission();
}

// The manager.

void MissionMgr::Init() {
  MissionWorldInfos.clear();
  for (int world = kFirstWorld; world <= kWorldCount; ++world) {
    auto info = std::make_unique<MissionWorldInfo>();
    info->initData(world);
    // Registered before its slots are built, since MissionInfo's constructor finds its row through
    // GetWorld and would get null otherwise.
    MissionWorldInfo& added = *MissionWorldInfos.emplace(world, std::move(info)).first->second;
    added.InitCurMission();
  }
  Send::RegisterMsg(SendType::MissionValueAdd, BroadcastCallBack::Of<&MissionMgr::OnMissionValueAdd>(*this));
  Send::RegisterMsg(SendType::CarriageUpgrade, BroadcastCallBack::Of<&MissionMgr::OnCarriageUpgrade>(*this));
}

void MissionMgr::ClearMsg() {
  Send::UnregisterMsg(SendType::MissionValueAdd, BroadcastCallBack::Of<&MissionMgr::OnMissionValueAdd>(*this));
  Send::UnregisterMsg(SendType::CarriageUpgrade, BroadcastCallBack::Of<&MissionMgr::OnCarriageUpgrade>(*this));
}

void MissionMgr::Reset() {
  for (auto& [world, info] : MissionWorldInfos) info->Reset();
}

MissionWorldInfo* MissionMgr::GetWorld(int worldIndex) const {
  auto found = MissionWorldInfos.find(worldIndex);
  return found == MissionWorldInfos.end() ? nullptr : found->second.get();
}

// The pointers belong to the world's list and go stale when Reset rebuilds it, so callers
// shouldn't keep them.
std::vector<MissionInfo*> MissionMgr::CurMissionList() const {
  std::vector<MissionInfo*> slots;
  if (const MissionWorldInfo* world = GetWorld(WorldMgr::Instance().CurWorldIndex))
    for (const auto& slot : world->CurMissionList) slots.push_back(slot.get());
  return slots;
}

void MissionMgr::RefreshMission(int worldIndex) {
  if (MissionWorldInfo* world = GetWorld(worldIndex)) world->RefreshMission();
}

MissionData* MissionMgr::GetMissionData(int Worldindex, int missionID) {
  MissionWorldInfo* world = GetWorld(Worldindex);
  return world ? world->GetMissionData(missionID) : nullptr;
}

void MissionMgr::MissionComplete(int Worldindex, MissionInfo& info) {
  if (MissionWorldInfo* world = GetWorld(Worldindex)) world->MissionComplete(info);
}

int MissionMgr::GetCurWorldHasCompleteMissionNum(int worldIndex) const {
  const MissionWorldInfo* world = GetWorld(worldIndex);
  return world ? world->CompleteMissionNum : 0;
}

// The payload carries the mission type, the amount and the world. A world of 0 or less means none
// in particular, which only play time may use.
void MissionMgr::OnMissionValueAdd(const framework::Payload& objs) {
  const auto type = objs.Get<MissionType>(0);
  const double amount = objs.Get<double>(1);
  const int world = objs.Get<int>(2);
  if (world > kWorldCount) return;  // no such world: nothing counts
  if (world > 0) {
    if (MissionWorldInfo* info = GetWorld(world)) info->MissionValueAdd(type, amount);
  } else {
    // Play time counts in every world at once.
    if (type != MissionType::PlayTime) return;
    for (auto& [index, info] : MissionWorldInfos) info->MissionValueAdd(type, amount);
  }
  Send::SendMsg(SendType::MissionValueChange);
}

void MissionMgr::OnCarriageUpgrade(const framework::Payload& objs) {
  // The upgraded line is the payload's second item; a message without one is ignored.
  const CarriageUpgradeInfo* line = objs.Get<CarriageUpgradeInfo*>(1);
  if (!line) return;
  // The line's own world: an upgrade elsewhere (a background world) counts where it happened.
  if (MissionWorldInfo* world = GetWorld(line->worldIndex)) world->OnlVUp(*line);
}

}  // namespace game
