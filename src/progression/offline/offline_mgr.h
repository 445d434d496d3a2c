// Offline earnings: a gap of three minutes or more pays the current world's income for the time away, capped at
// one hour plus the hours of the offline managers owned, and opens the offline window to collect it. A second
// absence while that window is still unclaimed adds to the first, up to the cap.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "framework/bus/payload.h"
#include "framework/core/singleton.h"

namespace game {

class OfflineMgr : public framework::Singleton<OfflineMgr> {
 public:
  static constexpr std::string_view HasBuy_SAVE_KEY = "HasBuy_SAVE_KEY";
  static constexpr float minOfflineGap = 180;
  static constexpr float kSecondsPerHour = 3600;
  // The three managers, by the key the shop's row carries, with the hours each adds.
  struct Manager {
    std::string_view key;
    float hours;
  };
  static constexpr std::array kManagers{Manager{"OfflineManager_1", 1}, Manager{"OfflineManager_2", 2},
                                        Manager{"OfflineManager_3", 3}};

  // Loads the owned managers; next frame pays the start-up gap; then listens for OfflineTimeGain.
  void Init();
  // Opens the offline window with the reward for that many seconds away; nothing below three minutes.
  void GetOfflineReward(float offlineTime);
  [[nodiscard]] float GetMaxOfflineTime() const;
  [[nodiscard]] float PlusAddHour() const;
  void AdNewManager(std::string_view key);
  [[nodiscard]] bool HasAcive(std::string_view key) const;
  [[nodiscard]] bool isAllUnlock() const;
  void ClearMsg();

  std::vector<std::string> HasBuyKey;

 private:
  void OnOfflineTimeGain(const framework::Payload& objs);
  void OnWindowClose(const framework::Payload& objs);

  float pendingOfflineTime = 0;  // seconds shown in the offline window while it waits to be collected
};

}  // namespace game
