/*
 * Keeps the count of played minutes and the last play day, and converts between days, texts and
 * time stamps. Init loads both values from the local save and has to run before Update, which
 * compares today with the loaded day. Update gathers frame time into seconds and seconds into
 * minutes; each full minute is saved, sent to the missions and followed by the day check. The
 * setters change the member and the save together, so the two stay in step.
 */
#include "framework/time/time_mgr.h"

#include <fmt/format.h>

#include <ctime>
#include <limits>

#include "engine/core/engine.h"
#include "framework/bus/send.h"
#include "framework/core/numbers.h"
#include "framework/save/local_save.h"
#include "framework/tables/table_enums.h"

namespace framework {
namespace {

using std::chrono::year_month_day;

// `ticks` / `unit`, rounded to the nearest whole number, halves to even.
int64_t DivideHalfToEven(int64_t ticks, int64_t unit) {
  int64_t quotient = ticks / unit;
  int64_t remainder = ticks % unit;
  // Division truncates towards zero, so a negative remainder is moved up to make the quotient a
  // floor. -1500 by 1000 becomes -2 with remainder 500.
  if (remainder < 0) {
    remainder += unit;
    --quotient;
  }
  const int64_t twice = remainder * 2;
  // A tie goes up only from an odd quotient: 2500 by 1000 stays 2, while 3500 by 1000 becomes 4.
  if (twice > unit || (twice == unit && quotient % 2 != 0)) ++quotient;
  return quotient;
}

}  // namespace

int64_t TimeMgr::GetTimeStamp(bool bflag) {
  const auto since = engine::Engine::Current().host().Now().time_since_epoch();
  const int64_t nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count();
  constexpr int64_t kPerSecond = 1'000'000'000;
  constexpr int64_t kPerMillisecond = 1'000'000;
  return DivideHalfToEven(nanoseconds, bflag ? kPerSecond : kPerMillisecond);
}

year_month_day TimeMgr::Today() {
  const std::time_t now = engine::WallClock::to_time_t(engine::Engine::Current().host().Now());
  std::tm local{};
  localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0.
  return year_month_day{std::chrono::year(local.tm_year + 1900),
                        std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
                        std::chrono::day(static_cast<unsigned>(local.tm_mday))};
}

std::string TimeMgr::DateText(year_month_day day) {
  return fmt::format("{}/{}/{} 12:00:00 AM", static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()),
                     static_cast<int>(day.year()));
}

std::optional<year_month_day> TimeMgr::ParseDateText(std::string_view text) {
  text = Trim(text);
  const size_t space = text.find(' ');
  const std::string_view date = text.substr(0, space);
  const size_t first = date.find('/');
  // A missing first slash carries over into the second, so the one check below covers both.
  const size_t second = first == std::string_view::npos ? first : date.find('/', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  const auto month = ParseInt(date.substr(0, first));
  const auto day = ParseInt(date.substr(first + 1, second - first - 1));
  const auto year = ParseInt(date.substr(second + 1));
  // The ranges are checked before the casts to unsigned, where a negative number would turn into a
  // large one.
  if (!month || !day || !year || *month < 1 || *month > 12 || *day < 1 || *day > 31 || *year < 1 || *year > 9999)
    return std::nullopt;
  const year_month_day parsed{std::chrono::year(*year), std::chrono::month(static_cast<unsigned>(*month)),
                              std::chrono::day(static_cast<unsigned>(*day))};
  // Catches days that pass the ranges but are not in the month, such as 2/30.
  if (!parsed.ok()) return std::nullopt;
  return parsed;
}

void TimeMgr::SetCountMinute(int minutes) {
  m_countMinute = minutes;
  LocalSave::SetInt(COUNT_MINUTE_KEY, m_countMinute);
}

void TimeMgr::SetLastDateTime(year_month_day day) {
  m_lastDateTime = day;
  LocalSave::SetString(LAST_DATE_TIME_KEY, DateText(day));
}

void TimeMgr::Init() {
  m_countMinute = LocalSave::GetInt(COUNT_MINUTE_KEY, 0);
  if (!LocalSave::HasKey(LAST_DATE_TIME_KEY)) {
    // On a first start today is saved at once, so the next start finds a day to compare with.
    SetLastDateTime(Today());
    return;
  }
  const std::string saved = LocalSave::GetString(LAST_DATE_TIME_KEY, DateText(Today()));
  if (auto day = ParseDateText(saved)) {
    m_lastDateTime = *day;
    return;
  }
  // An unreadable day must not stop the start: it counts as today.
  engine::Engine::Current().log().Warning("saved {} \"{}\" is not a date; today is used", LAST_DATE_TIME_KEY, saved);
  // Has to come before SetLastDateTime, which writes over the unreadable text.
  LocalSave::KeepDamaged();
  SetLastDateTime(Today());
}

void TimeMgr::Update() {
  countTime += engine::Engine::Current().time().deltaTime();
  // At most one second is moved over in a frame; what is left after a long frame stays in
  // countTime for the next ones.
  if (countTime > 1) {
    countTime -= 1;
    countTime_total += 1;
  }
  // Everything below, the save and the day check included, runs once per counted minute and not
  // every frame.
  if (countTime_total < kSecondsPerMinute) return;
  countTime_total -= kSecondsPerMinute;
  // At the largest int the count stays put instead of overflowing; the mission message still goes
  // out.
  if (m_countMinute < std::numeric_limits<int>::max()) SetCountMinute(m_countMinute + 1);
  Send::SendMsg(SendType::MissionValueAdd, {MissionType::PlayTime, 1.0, 0});
  // The day check.
  const auto today = Today();
  dayInterval = static_cast<int>((std::chrono::sys_days(today) - std::chrono::sys_days(m_lastDateTime)).count());
  // A clock set back gives a negative difference, and the saved day is then kept.
  if (dayInterval >= 1) {
    SetLastDateTime(today);
    dayInterval = 0;
  }
}

}  // namespace framework
