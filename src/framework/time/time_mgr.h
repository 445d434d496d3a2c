// The play clock: counts whole minutes of play (scaled game time while the game flow runs), saves them under
// "CountMinute", reports each one to the missions as MissionValueAdd [PlayTime, 1.0, 0], and keeps the last play
// day under "LAST_DATE_TIME". Dates are local; the wall clock comes from the host.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/singleton.h"

namespace framework {

class TimeMgr : public Singleton<TimeMgr> {
 public:
  static constexpr std::string_view COUNT_MINUTE_KEY = "CountMinute";
  static constexpr std::string_view LAST_DATE_TIME_KEY = "LAST_DATE_TIME";

  void Init();
  // Once a frame in the running game flow.
  void Update();

  // Time since 1970-01-01 00:00 UTC: whole seconds when `bflag`, else milliseconds; rounded to the nearest, halves
  // to even.
  [[nodiscard]] static int64_t GetTimeStamp(bool bflag);

  [[nodiscard]] int CountMinute() const { return m_countMinute; }
  void SetCountMinute(int minutes);
  [[nodiscard]] std::chrono::year_month_day LastDateTime() const { return m_lastDateTime; }
  void SetLastDateTime(std::chrono::year_month_day day);

  // The saved text of a day: its midnight as "en-US" writes a date and time ("12/29/2026 12:00:00 AM").
  [[nodiscard]] static std::string DateText(std::chrono::year_month_day day);
  // The day of such a text (the time part may be missing); nothing when it is not one.
  [[nodiscard]] static std::optional<std::chrono::year_month_day> ParseDateText(std::string_view text);
  // Today on the host's wall clock, in local time.
  [[nodiscard]] static std::chrono::year_month_day Today();

 private:
  static constexpr int kSecondsPerMinute = 60;

  int m_countMinute = 0;
  float countTime = 0;
  int countTime_total = 0;
  std::chrono::year_month_day m_lastDateTime{};
  int dayInterval = 0;
};

}  // namespace framework
