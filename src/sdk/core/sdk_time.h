// The bundle's clock: played minutes (with the minute events they send), the install day and the days lived
// since, the first-open moment and the active play time. Saved under the bundle's own keys; the active time is
// written only at the hour marks, every 300 s of play, and on pause, focus loss and quit.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/core/singleton.h"

namespace sdk {

using UtcTime = std::chrono::sys_time<std::chrono::microseconds>;  // wide enough for year 9999
using UtcDay = std::chrono::sys_days;

class BVSDKTime : public SingletonMonoBehavior<BVSDKTime> {
 public:
  static constexpr const char* kMinutesKey = "BVSDK_COUNT_MINUTE_KEY";
  static constexpr const char* kTenMinutesKey = "COUNT_TEN_MINUTE_KEY";
  static constexpr const char* kFirstTimeKey = "BVSDK_FIRST_TIME_KEY";
  static constexpr const char* kCountDayKey = "BVSDK_COUNT_DAY_KEY";
  static constexpr const char* kPreciseFirstOpenKey = "BVSDK_PRECISE_FIRST_OPEN_UTC_TICKS";
  static constexpr const char* kActivePlaySecondsKey = "BVSDK_ACTIVE_PLAY_SECONDS";
  static constexpr float kSecondsPerMinute = 60;
  static constexpr int kLastMinuteEvent = 299;
  static constexpr int kLastEarlyMinuteEvent = 49;
  static constexpr double kActiveSaveEverySeconds = 300;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;

  [[nodiscard]] int LivingDays();
  [[nodiscard]] int CountDayKey() const { return countDayKey_; }
  [[nodiscard]] int CountMinutes() const { return countMinutes_; }
  [[nodiscard]] UtcDay FirstTime() const { return firstTime_.value_or(UtcDay{}); }
  void EnsurePreciseTimingInitialized();
  [[nodiscard]] UtcTime PreciseFirstOpenUtc();
  [[nodiscard]] double ActivePlaySeconds();

  // The en-US date-and-time text the install day is saved as ("12/29/2026 12:00:00 AM").
  [[nodiscard]] static std::string FormatUsDate(UtcTime time);
  [[nodiscard]] static std::optional<UtcTime> ParseUsDate(std::string_view text);
  // 100-ns ticks since 0001-01-01.
  [[nodiscard]] static long long ToTicks(UtcTime time);
  [[nodiscard]] static std::optional<UtcTime> FromTicks(std::string_view text);

 private:
  void MinuteEvent();
  void UpdateDayKey();
  void LoadFirstTime();
  void StepActiveTime();
  void SaveActiveTime();
  [[nodiscard]] UtcTime Now() const;

  int countMinutes_ = -1;
  int count10Minutes_ = -1;
  int countDayKey_ = 0;
  std::optional<UtcDay> firstTime_;
  float countTime_ = 0;
  UtcTime preciseFirstOpen_{};
  double activePlaySeconds_ = 0;
  double activeSinceSave_ = 0;
  bool activeDirty_ = false;
  bool paused_ = false;
  bool focused_ = true;
  bool skipNextActiveFrame_ = false;
  bool preciseLoaded_ = false;
};

}  // namespace sdk
