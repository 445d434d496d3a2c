/*
 * Turns progress messages from the game's bus into analytics events. Init restores the highest
 * world reported so far and then registers the handlers; the tutorial steps are called directly
 * instead. Most handlers build a key from world and item, stop if the store already holds a mark
 * for it, send the event and then write the mark. The key texts therefore belong to the saved
 * data: changing their format makes old progress count as new.
 */
#include "sdk/glue/mes_upload_mgr.h"

#include <fmt/format.h>

#include "framework/bus/send.h"
#include "framework/save/local_save.h"
#include "sdk/core/sdk_bundle.h"
#include "train/economy/upgrade_mgr.h"
#include "train/model/carriage_info.h"
#include "train/model/carriage_mgr.h"
#include "train/model/carriage_upgrade_info.h"

namespace game {
namespace {

using framework::BroadcastCallBack;
using framework::LocalSave;
using framework::Send;
using framework::SendType;

constexpr int kFirstWorld = 1;

void Track(std::string_view name, const std::vector<nlohmann::json>& values) {
  sdk::SDKBundle::TrackCustomEvent(name, values);
}

}  // namespace

// The stored world has to be read first: HasReachWorld starts at 0, so without it every start
// would report world 1 again and overwrite the saved progress.
void MesUploadMgr::Init() {
  InitHasReachWorld();
  if (HasReachWorld <= 0) ReportWorld(kFirstWorld);
  // Two messages share this handler, as do the two carriage unlock messages below. An upgrade
  // announced by both still gives one event, because the first one leaves a mark.
  Send::RegisterMsg(SendType::CarriageUpgrade, BroadcastCallBack::Of<&MesUploadMgr::OnCarriageUpgrade>(*this));
  Send::RegisterMsg(SendType::UploadCarriageUpgrade, BroadcastCallBack::Of<&MesUploadMgr::OnCarriageUpgrade>(*this));
  Send::RegisterMsg(SendType::UploadClearnerNum, BroadcastCallBack::Of<&MesUploadMgr::OnUploadClearnerNum>(*this));
  Send::RegisterMsg(SendType::CarriageUnlcok, BroadcastCallBack::Of<&MesUploadMgr::OnCarriageUnlcok>(*this));
  Send::RegisterMsg(SendType::UploadCarriageUnlcok, BroadcastCallBack::Of<&MesUploadMgr::OnCarriageUnlcok>(*this));
  Send::RegisterMsg(SendType::WorldUnlock, BroadcastCallBack::Of<&MesUploadMgr::OnWorldChange>(*this));
  Send::RegisterMsg(SendType::PlatformLvUp, BroadcastCallBack::Of<&MesUploadMgr::OnPlatformLvUp>(*this));
}

// Used both as an event value and as the start of save keys, for example "World2".
std::string MesUploadMgr::GetWorldKey(int WorldIndex) { return fmt::format("World{0}", WorldIndex); }

// Keeps the field and the store in step. It doesn't compare with the earlier value; that check is
// in ReportWorld, so setting a lower world here lets higher ones be reported again.
void MesUploadMgr::SetHasReachLV(int world) {
  HasReachWorld = world;
  LocalSave::SetInt(HasReachLV_SAVE_KEY, world);
}

void MesUploadMgr::InitHasReachWorld() { HasReachWorld = LocalSave::GetInt(HasReachLV_SAVE_KEY, 0); }

// A key that was never saved reads as 0, which the callers take as "not reported yet".
int MesUploadMgr::GetLocalSaveKeyLV(std::string_view key) { return LocalSave::GetInt(key, 0); }

void MesUploadMgr::SaveLocalSaveKeyLV(std::string_view key, int value) { LocalSave::SetInt(key, value); }

void MesUploadMgr::OnWorldChange(const framework::Payload& values) { ReportWorld(values.Get<int>(0)); }

// The reported world only rises. With 3 reached, a message for 2 or 3 is dropped; a jump from 1 to
// 4 sends 4 alone, without 2 and 3.
void MesUploadMgr::ReportWorld(int world) {
  if (world <= HasReachWorld) return;
  Track(LvUPEvent, {IntoNewWorld, world});
  SetHasReachLV(world);
  // The new world's starting platform level goes out with it.
  ReportPlatform(UpgradeMgr::DefaultLV, world);
}

void MesUploadMgr::OnPlatformLvUp(const framework::Payload& values) {
  ReportPlatform(values.Get<int>(0), values.Get<int>(1));
}

// No mark is kept here, so each call sends an event, repeated levels included.
void MesUploadMgr::ReportPlatform(int level, int world) { Track(LvUPEvent, {GetWorldKey(world), PlatformKey, level}); }

void MesUploadMgr::OnCarriageUpgrade(const framework::Payload& values) {
  const CarriageUpgradeInfo* line = values.Get<CarriageUpgradeInfo*>(1);
  // Lines still at level 0 and lines of locked worlds are left out without a mark, so they can be
  // reported once they qualify.
  if (!line || line->Level() <= 0 || !CarriageMgr::Instance().IsWorldUnlock(line->worldIndex)) return;
  const CarriageInfo* carriage = line->belongCarriageInfo;
  if (!carriage) return;
  // Indexes count from 0 but names count from 1: the first line of a type ends in "_1".
  const std::string lineName =
      fmt::format("{0}_{1}", framework::EnumName(line->upgradeType), line->InSameTypeIndex + 1);
  // The carriage is part of the key, so the same line in two carriages is marked separately. World
  // 2, second carriage of a type named Dining and line "X_1" give "World2Dining2_X_1".
  const std::string key =
      fmt::format("{}{}_{}{}", GetWorldKey(line->worldIndex), framework::EnumName(carriage->carriageType),
                  carriage->InSameTypeIndex + 1, lineName);
  if (GetLocalSaveKeyLV(key) > 0) return;
  Track(LvUPEvent, {GetWorldKey(line->worldIndex), UpgradeCarriageKey, lineName});
  // The mark is a plain 1 and not the level, so later levels of this line send nothing.
  SaveLocalSaveKeyLV(key, 1);
}

void MesUploadMgr::OnUploadClearnerNum(const framework::Payload& values) {
  const int count = values.Get<int>(0);
  const int world = values.Get<int>(1);
  const std::string key = fmt::format("{}_{}", GetWorldKey(world), CleanerNumKey);
  // Here the store holds the last count sent rather than a flag, so any change, up or down, is
  // reported. Going from 2 to 3 sends 3; a repeated 3 is dropped, and so is a first count of 0,
  // since a missing key reads as 0.
  if (count == GetLocalSaveKeyLV(key)) return;
  Track(LvUPEvent, {GetWorldKey(world), CleanerNumKey, count});
  SaveLocalSaveKeyLV(key, count);
}

void MesUploadMgr::OnCarriageUnlcok(const framework::Payload& values) {
  const CarriageInfo* carriage = values.Get<CarriageInfo*>(0);
  if (!carriage || !CarriageMgr::Instance().IsWorldUnlock(carriage->worldIndex)) return;
  const std::string name =
      fmt::format("{}{}", framework::EnumName(carriage->carriageType), carriage->InSameTypeIndex + 1);
  // The underscore after the world keeps this apart from the upgrade keys: "World1_Dining2" here,
  // "World1Dining2_..." there.
  const std::string key = fmt::format("{}_{}", GetWorldKey(carriage->worldIndex), name);
  if (LocalSave::GetBool(key, false)) return;
  Track(LvUPEvent, {GetWorldKey(carriage->worldIndex), UnlockNewCarriageKey, name});
  LocalSave::SetBool(key, true);
}

void MesUploadMgr::UploadGuideFirstCustomerStart() {
  UploadGuideFirstCustomerEvent(GuideFirstCustomerStartSaveKey, GuideFirstCustomerStartEventKey);
}

void MesUploadMgr::UploadGuideFirstCustomerRepairOver() {
  UploadGuideFirstCustomerEvent(GuideFirstCustomerRepairOverSaveKey, GuideFirstCustomerRepairOverEventKey);
}

// Only a free Sleeper and a paid Dining carriage are tutorial steps; other combinations send
// nothing.
void MesUploadMgr::UploadGuideFirstCustomerFakeUnlock(framework::CarriageType carriageType, bool isFree) {
  if (carriageType == framework::CarriageType::Sleeper && isFree)
    UploadGuideFirstCustomerEvent(GuideFirstCustomerUnlockSleeperSaveKey, GuideFirstCustomerUnlockSleeperEventKey);
  else if (carriageType == framework::CarriageType::Dining && !isFree)
    UploadGuideFirstCustomerEvent(GuideFirstCustomerUnlockDiningSaveKey, GuideFirstCustomerUnlockDiningEventKey);
}

void MesUploadMgr::UploadGuideFirstCustomerEvent(std::string_view saveStepKey, std::string_view eventStepKey) {
  const std::string key = fmt::format("GuideFirst_{}", saveStepKey);
  if (LocalSave::GetBool(key, false)) return;
  Track(GUIDEMES, {GuideFirstCustomerEventKey, eventStepKey});
  // Marked after sending, so a run that ends between the two reports the step again instead of
  // losing it.
  LocalSave::SetBool(key, true);
}

}  // namespace game
