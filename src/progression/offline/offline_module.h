// Remembers when the game was last seen running, as Unix seconds in the saved string "OfflineDate", and measures
// the time away at start-up and at every return to the foreground. An unreadable date counts as never.
#pragma once

#include <cstdint>
#include <string_view>

#include "framework/core/singleton.h"

namespace game {

class OfflineModule : public framework::Singleton<OfflineModule> {
 public:
  static constexpr std::string_view OFFLINE_DATE_KEY = "OfflineDate";

  // Reads the date, measures the start-up gap and writes now.
  void Init();
  // Losing focus or quitting: true; coming back: false, which sends OfflineTimeGain with the gap.
  void OnPause(bool pause);
  // Now less the saved date; 0 when nothing was saved. Changes nothing.
  [[nodiscard]] int64_t CountOffTime() const;
  void Clear() {}
  void InitMsg() {}
  void ClearMsg() {}

  [[nodiscard]] int64_t OfflineDate() const { return m_offlineDate; }
  void SetOfflineDate(int64_t date);

  int64_t OpenGameOfflineTime = 0;
  bool hasInit = false;

 private:
  [[nodiscard]] static int64_t Now();
  [[nodiscard]] static int64_t ReadSavedDate();

  int64_t m_offlineDate = 0;
  bool paused_ = false;  // the last notice was a pause
};

}  // namespace game
