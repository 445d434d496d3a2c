// The game's progress as analytics events: world unlocks, platform levels, carriage unlocks, the first level of
// each upgrade line, the number of cleaners and four steps of the first tutorial. Nearly every event goes out
// once per install: a mark in the store keeps it from going again, since the carriage and line messages come
// again at every start while the saved state loads.
#pragma once

#include <string>
#include <string_view>

#include "framework/bus/payload.h"
#include "framework/core/singleton.h"
#include "framework/tables/table_enums.h"

namespace game {

class MesUploadMgr : public framework::Singleton<MesUploadMgr> {
 public:
  static constexpr std::string_view HasReachLV_SAVE_KEY = "HasReachLV_SAVE_KEY";
  static constexpr std::string_view LvUPEvent = "UploadMsgNew";
  static constexpr std::string_view GUIDEMES = "GuideMes";
  static constexpr std::string_view UnlockNewCarriageKey = "UnlockCarriage";
  static constexpr std::string_view UpgradeCarriageKey = "Upgrade";
  static constexpr std::string_view CleanerNumKey = "CleanerNum";
  static constexpr std::string_view PlatformKey = "Platform";
  static constexpr std::string_view IntoNewWorld = "Wolrd";
  static constexpr std::string_view GuideFirstCustomerEventKey = "GuideFirst";
  static constexpr std::string_view GuideFirstCustomerStartSaveKey = "Start";
  static constexpr std::string_view GuideFirstCustomerRepairOverSaveKey = "RepairOver";
  static constexpr std::string_view GuideFirstCustomerUnlockSleeperSaveKey = "UnlockSleeper";
  static constexpr std::string_view GuideFirstCustomerUnlockDiningSaveKey = "UnlockDining";
  static constexpr std::string_view GuideFirstCustomerStartEventKey = "GuideStart";
  static constexpr std::string_view GuideFirstCustomerRepairOverEventKey = "RepairOver";
  static constexpr std::string_view GuideFirstCustomerUnlockSleeperEventKey = "UnlockSleeper";
  static constexpr std::string_view GuideFirstCustomerUnlockDiningEventKey = "UnlockDining";

  // Reports world 1 on a first start, then listens.
  void Init();

  void UploadGuideFirstCustomerStart();
  void UploadGuideFirstCustomerRepairOver();
  void UploadGuideFirstCustomerFakeUnlock(framework::CarriageType carriageType, bool isFree);

  [[nodiscard]] static std::string GetWorldKey(int WorldIndex);
  [[nodiscard]] int HasReachLV() const { return HasReachWorld; }
  void SetHasReachLV(int world);
  void InitHasReachWorld();
  [[nodiscard]] static int GetLocalSaveKeyLV(std::string_view key);
  static void SaveLocalSaveKeyLV(std::string_view key, int value);

  int HasReachWorld = 0;

 private:
  void OnWorldChange(const framework::Payload& values);
  void OnPlatformLvUp(const framework::Payload& values);
  void OnCarriageUpgrade(const framework::Payload& values);
  void OnUploadClearnerNum(const framework::Payload& values);
  void OnCarriageUnlcok(const framework::Payload& values);
  void ReportWorld(int world);
  void ReportPlatform(int level, int world);
  void UploadGuideFirstCustomerEvent(std::string_view saveStepKey, std::string_view eventStepKey);
};

}  // namespace game
