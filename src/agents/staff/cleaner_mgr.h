// The station cleaners of the loaded world: how many are hired (one to four, bought with coins and saved per
// world), and the cleaning at each stop. On arrival the whole crew is spawned in a row on the platform, walks in
// through the reception, sweeps the carriages and walks out again; the last one to start walking out ends the
// cleaning (which opens reception), and the train may leave once every cleaner has reached the exit.
//
// The crew is started from the arrival message after the passenger manager has spawned it, so this manager's
// handlers must be registered after the passenger manager's (start-up order).
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "framework/bus/payload.h"
#include "framework/bus/send.h"
#include "framework/core/singleton.h"

namespace game {

class CleanerView;

// One slot of the crew: where its cleaner is spawned.
struct CleanerInfo {
  engine::vec3 Position{0};
};

class CleanerMgr : public framework::Singleton<CleanerMgr> {
 public:
  static constexpr int ClearRubbishIncome = 10;
  static constexpr int MAX_COUNT = 4;
  static constexpr float BASE_REASONABLE_CLEAN_SECONDS = 20;
  static constexpr float REASONABLE_SECONDS_PER_CARRIAGE = 15;
  static constexpr float CLEAN_TOO_LONG_RATE = 1.0f;
  static constexpr float CLEAN_COMPLAINT_TOLERANCE_SCALE = 0.5f;
  static constexpr float ClearUpdateGap = 0.02f;
  static constexpr std::string_view HasUnlockClearNum_SAVE_KEY = "HasUnlockClearNum_SAVE_KEY";
  static constexpr std::string_view HasUnlockClearNum_SAVE_KEY_Plus = "HasUnlockClearNum_SAVE_KEY_W{0}";
  static constexpr int DefaultLV = 1;

  void Init();
  void Clear();
  void OnUpdate();
  // What this listens to, registered and removed as one list.
  [[nodiscard]] std::array<framework::Subscription, 9> Subscriptions();
  void InitMsg();
  void ClearMsg();

  [[nodiscard]] int HasUnlockClearNum() const { return _HasUnlockClearNum; }
  // Stores, saves under the loaded world's key and tells the analytics.
  void SetHasUnlockClearNum(int count);
  [[nodiscard]] static std::string GetHasUnlockClearNum_SAVE_KEY(int worldIndex);
  // The loaded world's count. A saved count outside 1 to 4 is held to that range, with a warning: the cleaning
  // ends when the last spawned cleaner walks out, so a crew of none would never end it.
  void InitHasUnlockClearNum();

  [[nodiscard]] bool IsAllCleanrRecycle() const { return useCleanerViewList.empty(); }
  // Once nobody is on duty: the cleaning is complete and every carriage's bookings are cleared.
  void CheckClearOver();
  [[nodiscard]] bool PauseClearProgress() const { return pauseClearProgress_; }
  void SetPauseClearProgress(bool pause) { pauseClearProgress_ = pause; }
  // Ends the cleaning: the duration complaint check, then the end of cleaning is broadcast.
  void ClearOver();
  // A cleaner has started to walk out; the last one ends the cleaning.
  void ClearAllGabagr();
  [[nodiscard]] bool InWork() const { return inWork; }
  // Rubbish cleared over the rubbish there was when the first piece went; above 1 when later rubbish is cleared.
  [[nodiscard]] float GetClearProcess() const;
  // Takes a cleaner off duty and back to the pool.
  void RecycleCleaner(CleanerView& cleanerView);

  [[nodiscard]] int GetCost() const;
  [[nodiscard]] bool NoReachMax() const { return _HasUnlockClearNum < MAX_COUNT; }
  // One more cleaner for coins; it joins from the next stop.
  bool TryUpgrade();
  // Game reset: one cleaner in every world.
  void Reset();
  void CheatAllUnlock();
  [[nodiscard]] bool HasAnyCanUpgrade() const;

  // Cleaners on duty (spawned and not yet back), for the views that show them.
  [[nodiscard]] const std::vector<engine::Handle<CleanerView>>& Working() const { return useCleanerViewList; }

 private:
  void OnWorldChange_View(const framework::Payload& objs);
  void OnWorldChange_Info(const framework::Payload& objs);
  void ClearAll();
  void OnMoveOutCleaner(const framework::Payload& objs);
  void EnterStation(const framework::Payload& objs);
  void OnShowCleaner(const framework::Payload& objs);
  void OnClearOneRubbish(const framework::Payload& objs);
  [[nodiscard]] float GetReasonableCleanDurationSeconds() const;
  void OnRefreshPathSuccess(const framework::Payload& objs);
  void OnCheatCreateCleaner(const framework::Payload& objs);
  void OnTrainArrival_EnableClear(const framework::Payload& objs);
  void InitData();
  void CreateWaitCleaner(int index, bool enable);
  CleanerView* CreateView(const CleanerInfo& cleanerInfo, bool enable);

  float time = 0;
  std::vector<CleanerInfo> cleanerInfoList;
  std::map<int, CleanerInfo> cleanerInfoDic;
  std::vector<engine::Handle<CleanerView>> useCleanerViewList;
  std::vector<engine::Handle<CleanerView>> waitCleanerViewList;
  float cleanerWorkStartTime = 0;
  bool hasCleanerWorkStartTime = false;
  int _HasUnlockClearNum = DefaultLV;
  bool pauseClearProgress_ = false;
  bool inWork = false;
  int LogCreatClearNum = 0;
  int LogAllGarbageNum = 0;
  int ClearNum = 0;
};

}  // namespace game
