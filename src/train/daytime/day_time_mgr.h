// The game's own clock: a 24-hour day that passes in twelve real minutes, from 08:00 in every world. It announces
// each new game minute with RefreshDayTime, which the light and the main screen's clock follow. It stands still
// while the game flow is paused, and nothing of it is saved.
#pragma once

#include <string>

#include "framework/bus/payload.h"
#include "framework/core/singleton.h"

namespace game {

class DayTimeMgr : public framework::Singleton<DayTimeMgr> {
 public:
  static constexpr float kStartTime = 8 * 3600;
  static constexpr float dayLength = 86400;
  static constexpr float Mul = 120;  // game seconds per real second

  void Init();
  void Clear() { ClearMsg(); }
  void ClearMsg();
  // Once a frame while the game flow runs.
  void Update();

  // "08:05 AM": twelve-hour form, with 12 for the hour after noon and 00 for the hour after midnight.
  [[nodiscard]] std::string GetTimeFormat() const;
  [[nodiscard]] int GetHour() const;
  [[nodiscard]] int GetTimeToMinute(int hours) const { return lastMinute + hours * 60; }
  [[nodiscard]] float CurrentTime() const { return currentTime; }

  // Game seconds since midnight.
  float currentTime = kStartTime;
  // The minute within the hour last announced.
  int lastMinute = 0;

 private:
  void initData();
  void OnWorldChange_View(const framework::Payload& objs);
};

}  // namespace game
