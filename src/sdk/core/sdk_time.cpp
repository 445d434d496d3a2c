/*
 * Keeps two separate counts while the game runs: whole minutes, which drive the events, and active
 * seconds, which stand still during pause or focus loss. Awake prepares the precise times, Start
 * loads the minute and day counters, and Update then advances both counts. The precise values are
 * loaded at most once and also on demand, so their getters work before Awake.
 */
#include "sdk/core/sdk_time.h"

#include <fmt/format.h>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/store/store.h"
#include "sdk/analytics/attribution.h"
#include "sdk/core/sdk_bundle.h"

namespace sdk {
namespace {

using namespace std::chrono;

constexpr long long kUnixEpochTicks = 621'355'968'000'000'000LL;
constexpr long long kMaxTicks = 3'155'378'975'999'999'999LL;  // the last moment of 9999-12-31
// One, two and three hours of active play, in seconds; crossing one forces a save.
constexpr double kHourMarks[] = {3600, 7200, 10800};
constexpr int kTenMinutes = 10;
// Upper bound for the estimate of the first opening, which adds a day and must stay within year
// 9999.
const UtcDay kLastDay = sys_days(year(9999) / December / 31);

engine::Store& Store() { return engine::Engine::Current().store(); }

void SaveInt(const char* key, int value) {
  Store().SetInt(key, value);
  Store().FlushInBackground();
}

void SaveString(const char* key, std::string_view value) {
  Store().SetString(key, value);
  Store().FlushInBackground();
}

}  // namespace

UtcTime BVSDKTime::Now() const { return time_point_cast<microseconds>(engine::Engine::Current().host().Now()); }

std::string BVSDKTime::FormatUsDate(UtcTime time) {
  const auto day = floor<days>(time);
  const year_month_day date(day);
  const hh_mm_ss clock(floor<seconds>(time - day));
  // Hours 0 and 12 both print as 12, told apart by the marker: 00:30 is "12:30:00 AM", 13:05 is
  // "1:05:00 PM".
  const int hour = static_cast<int>(clock.hours().count());
  const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
  return fmt::format("{}/{}/{} {}:{:02}:{:02} {}", static_cast<unsigned>(date.month()),
                     static_cast<unsigned>(date.day()), static_cast<int>(date.year()), hour12, clock.minutes().count(),
                     clock.seconds().count(), hour < 12 ? "AM" : "PM");
}

std::optional<UtcTime> BVSDKTime::ParseUsDate(std::string_view text) {
  unsigned month = 0, day = 0;
  int yearNumber = 0, hour = 0, minute = 0, second = 0;
  char half[3] = {};
  // sscanf needs a terminating null, which a string_view doesn't promise.
  const std::string copy(text);
  const int read =
      std::sscanf(copy.c_str(), "%u/%u/%d %d:%d:%d %2s", &month, &day, &yearNumber, &hour, &minute, &second, half);
  // The date alone is enough and means midnight. Empty text also ends here.
  if (read < 3) return std::nullopt;
  const year_month_day date{year(yearNumber), std::chrono::month(month), std::chrono::day(day)};
  if (!date.ok()) return std::nullopt;
  // Only a full match has a marker to apply: 12 AM becomes 0, 1 PM becomes 13, and 12 PM stays 12.
  if (read == 7) {
    const std::string_view marker(half);
    if (hour < 1 || hour > 12) return std::nullopt;
    if (marker == "PM" && hour != 12) hour += 12;
    if (marker == "AM" && hour == 12) hour = 0;
  }
  return sys_days(date) + hours(hour) + minutes(minute) + seconds(second);
}

// A microsecond is ten ticks, so one second after the Unix epoch adds 10,000,000.
long long BVSDKTime::ToTicks(UtcTime time) { return kUnixEpochTicks + time.time_since_epoch().count() * 10; }

std::optional<UtcTime> BVSDKTime::FromTicks(std::string_view text) {
  long long ticks = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
  // The whole text must be a number; empty text or trailing characters are refused.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (ticks < 0 || ticks > kMaxTicks) return std::nullopt;
  return UtcTime(microseconds((ticks - kUnixEpochTicks) / 10));
}

void BVSDKTime::Awake() {
  SingletonMonoBehavior<BVSDKTime>::Awake();
  // An instance marked as removed must stop here, before it keeps its object or writes a save.
  if (removed()) return;
  engine::Engine::Current().scene().KeepOnClear(object());
  EnsurePreciseTimingInitialized();
}

void BVSDKTime::Start() {
  countDayKey_ = Store().GetInt(kCountDayKey, 0);
  countMinutes_ = Store().GetInt(kMinutesKey, -1);
  count10Minutes_ = Store().GetInt(kTenMinutesKey, -1);
  // Minus one is the default for a missing key, so a negative count means a first run. Saving 0
  // sends later starts down the other branch.
  if (countMinutes_ < 0) {
    firstTime_ = floor<days>(Now());
    SaveString(kFirstTimeKey, FormatUsDate(*firstTime_));
    countMinutes_ = 0;
    SaveInt(kMinutesKey, countMinutes_);
    MinuteEvent();
  } else {
    LoadFirstTime();
  }
  if (countDayKey_ < 1) UpdateDayKey();
}

void BVSDKTime::LoadFirstTime() {
  const auto saved = ParseUsDate(Store().GetString(kFirstTimeKey, ""));
  // Unreadable text falls back to today for this run; nothing is written back.
  firstTime_ = floor<days>(saved.value_or(Now()));
}

void BVSDKTime::UpdateDayKey() {
  // firstTime_ must be set before this: FirstTime() otherwise answers 1970-01-01 and the count
  // would be huge.
  countDayKey_ = static_cast<int>((floor<days>(Now()) - FirstTime()).count());
  SaveInt(kCountDayKey, countDayKey_);
}

// Counts UTC calendar days, not spans of 24 hours: installed at 23:00, the game has lived one day
// at 01:00.
int BVSDKTime::LivingDays() {
  if (!firstTime_) LoadFirstTime();
  return static_cast<int>((floor<days>(Now()) - FirstTime()).count());
}

void BVSDKTime::MinuteEvent() {
  SDKBundle::TrackCustomEvent("minutes_thousand", {countMinutes_});
  // The second event covers minutes 0 to 49, and only while the day key is still 0 or less.
  if (countDayKey_ <= 0 && countMinutes_ <= kLastEarlyMinuteEvent)
    SDKBundle::TrackCustomEvent("minutes", {countMinutes_});
}

void BVSDKTime::Update() {
  countTime_ += engine::Engine::Current().time().deltaTime();
  if (countTime_ >= kSecondsPerMinute) {
    // The rest beyond 60 s is dropped, and one frame adds at most one minute however long it took.
    countTime_ = 0;
    SaveInt(kMinutesKey, ++countMinutes_);
    BVMilestoneTracker::Instance().OnActiveMinutes(countMinutes_);
    if (countMinutes_ % kTenMinutes == 0) {
      SaveInt(kTenMinutesKey, ++count10Minutes_);
      SDKBundle::TrackFirstAttributionCustomEvent("minutes_10", std::nullopt);
    }
    if (countMinutes_ <= kLastMinuteEvent) {
      MinuteEvent();
      // The key freezes once it reaches 1 or more: a player next seen three days after the install
      // keeps 3.
      if (countDayKey_ < 1) UpdateDayKey();
    }
  }
  StepActiveTime();
}

void BVSDKTime::EnsurePreciseTimingInitialized() {
  if (preciseLoaded_) return;
  preciseLoaded_ = true;
  if (auto saved = FromTicks(Store().GetString(kPreciseFirstOpenKey, ""))) {
    preciseFirstOpen_ = *saved;
  } else {
    UtcTime estimate = Now();
    // Without a saved moment, the end of the install day is the latest it can have been, unless
    // now is earlier. Installed on March 1 and first run here on March 5, it becomes March 2,
    // 00:00.
    if (auto day = ParseUsDate(Store().GetString(kFirstTimeKey, "")); day && floor<days>(*day) < kLastDay)
      estimate = std::min(estimate, UtcTime(floor<days>(*day) + days(1)));
    preciseFirstOpen_ = estimate;
    SaveString(kPreciseFirstOpenKey, std::to_string(ToTicks(estimate)));
  }
  const std::string active = Store().GetString(kActivePlaySecondsKey, "");
  double value = 0;
  const auto [end, error] = std::from_chars(active.data(), active.data() + active.size(), value);
  // from_chars also accepts "inf" and "nan", hence the check for a finite value.
  if (!active.empty() && error == std::errc() && end == active.data() + active.size() && std::isfinite(value) &&
      value >= 0) {
    activePlaySeconds_ = value;
  } else {
    // Starts from the counted minutes: 25 become 1500 s, and a missing count becomes 0.
    activePlaySeconds_ = std::max(0, Store().GetInt(kMinutesKey, -1)) * 60.0;
    SaveString(kActivePlaySecondsKey, fmt::format("{}", activePlaySeconds_));
  }
}

UtcTime BVSDKTime::PreciseFirstOpenUtc() {
  EnsurePreciseTimingInitialized();
  return preciseFirstOpen_;
}

double BVSDKTime::ActivePlaySeconds() {
  EnsurePreciseTimingInitialized();
  return activePlaySeconds_;
}

void BVSDKTime::StepActiveTime() {
  if (paused_ || !focused_) return;
  // The first frame after a return is left out, as its step may include the time away. The flag is
  // checked after the pause test, so it isn't used up while still paused.
  if (skipNextActiveFrame_) {
    skipNextActiveFrame_ = false;
    return;
  }
  const double step = engine::Engine::Current().time().unscaledDeltaTime();
  if (!std::isfinite(step) || step <= 0) return;
  const double before = activePlaySeconds_;
  activePlaySeconds_ += step;
  activeSinceSave_ += step;
  activeDirty_ = true;
  const bool crossedMark =
      std::ranges::any_of(kHourMarks, [&](double mark) { return before < mark && mark <= activePlaySeconds_; });
  if (crossedMark || activeSinceSave_ >= kActiveSaveEverySeconds) SaveActiveTime();
}

void BVSDKTime::SaveActiveTime() {
  // Before loading, the total is a mere 0 that must not overwrite the saved one. The dirty flag
  // spares a second write when pause and focus loss come together.
  if (!preciseLoaded_ || !activeDirty_) return;
  Store().SetString(kActivePlaySecondsKey, fmt::format("{}", activePlaySeconds_));  // shortest text that reads back
  activeSinceSave_ = 0;
  Store().FlushInBackground();
  activeDirty_ = false;
}

// Pause and focus are tracked apart; time runs again only when the game is both unpaused and
// focused.
void BVSDKTime::OnApplicationPause(bool paused) {
  paused_ = paused;
  if (paused) {
    SaveActiveTime();
  } else {
    skipNextActiveFrame_ = true;
  }
}

void BVSDKTime::OnApplicationFocus(bool focused) {
  focused_ = focused;
  if (!focused) {
    SaveActiveTime();
  } else {
    skipNextActiveFrame_ = true;
  }
}

void BVSDKTime::OnApplicationQuit() { SaveActiveTime(); }

}  // namespace sdk
