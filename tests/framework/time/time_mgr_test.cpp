/*
 * Checks the count of minutes played, the stored last day, the date text and the rounding of time
 * stamps. Two clocks are involved: Tick advances game time and runs the manager's update, which
 * builds up minutes, while host.MoveClock shifts the wall clock behind dates and stamps. A
 * completed minute is seen through a registered message listener and through the saved keys.
 */
#include "framework/time/time_mgr.h"

#include "../framework_test.h"
#include "framework/bus/send.h"
#include "framework/save/local_save.h"
#include "framework/tables/table_enums.h"

namespace framework {
namespace {

using namespace std::chrono_literals;
using testing::FrameworkTest;

// Turns each message into one line of text. The payload is read by position and type, so a change
// to what is sent with MissionValueAdd must be matched here.
struct PlayTimeListener {
  std::vector<std::string> heard;
  void On(const Payload& objs) {
    heard.push_back(
        fmt::format("{} {} {}", EnumName(objs.Get<MissionType>(0)), objs.Get<double>(1), objs.Get<int32_t>(2)));
  }
};

class TimeMgrTest : public FrameworkTest {
 protected:
  void Tick(double seconds) {
    // Time has to advance first, as Update works from the current frame's step.
    engine.time().Advance(seconds);
    TimeMgr::Instance().Update();
  }
  PlayTimeListener listener;
  void SetUp() override {
    Send::RegisterMsg(SendType::MissionValueAdd, BroadcastCallBack::Of<&PlayTimeListener::On>(listener));
  }
};

TEST_F(TimeMgrTest, CountsAMinuteOfPlayFromWholeSecondsAndReportsIt) {
  LocalSave::SetInt("CountMinute", 7);
  auto& clock = TimeMgr::Instance();
  clock.Init();
  Tick(0.25);
  for (int i = 0; i < 4; ++i) Tick(0.25);  // exactly 1 s is not yet more than 1 s
  // These 59 ticks add less than 20 s, so no minute can be complete yet.
  for (int second = 0; second < 59; ++second) Tick(1.0 / 3);
  EXPECT_TRUE(listener.heard.empty());
  while (listener.heard.empty()) Tick(0.25);
  // The 1 is the minute just added, not the total, which goes from the saved 7 to 8.
  EXPECT_EQ(listener.heard, std::vector<std::string>{"PlayTime 1 0"});
  EXPECT_EQ(clock.CountMinute(), 8);
  EXPECT_EQ(LocalSave::GetInt("CountMinute", 0), 8);
}

TEST_F(TimeMgrTest, TheFirstMinuteOnALaterDayMovesTheLastDayToToday) {
  auto& clock = TimeMgr::Instance();
  clock.Init();
  const auto firstDay = TimeMgr::Today();
  // With no day saved, Init stores today's.
  EXPECT_EQ(LocalSave::GetString("LAST_DATE_TIME", ""), TimeMgr::DateText(firstDay));
  // Moving the clock changes nothing by itself; the stored day follows when the next minute of
  // play is complete.
  host.MoveClock(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::days(2)));
  while (listener.heard.empty()) Tick(1.0 / 3);
  EXPECT_EQ(clock.LastDateTime(), TimeMgr::Today());
  EXPECT_NE(clock.LastDateTime(), firstDay);
  EXPECT_EQ(LocalSave::GetString("LAST_DATE_TIME", ""), TimeMgr::DateText(TimeMgr::Today()));
}

TEST_F(TimeMgrTest, AnUnreadableLastDayCountsAsToday) {
  LocalSave::SetString("LAST_DATE_TIME", "the day before");
  TimeMgr::Instance().Init();
  EXPECT_EQ(TimeMgr::Instance().LastDateTime(), TimeMgr::Today());
  EXPECT_EQ(Logged(engine::LogLevel::Warning, "is not a date"), 1);
}

TEST(TimeMgrDateTest, DayTextsReadBack) {
  using std::chrono::day;
  using std::chrono::month;
  using std::chrono::year;
  const std::chrono::year_month_day newYear{year(2027), month(1), day(5)};
  // Month, day, year without leading zeros, and always midnight.
  EXPECT_EQ(TimeMgr::DateText(newYear), "1/5/2027 12:00:00 AM");
  EXPECT_EQ(TimeMgr::ParseDateText("1/5/2027 12:00:00 AM"), newYear);
  // A leading space and a missing time of day are accepted.
  EXPECT_EQ(TimeMgr::ParseDateText(" 1/5/2027"), newYear);
  // Shape alone is not enough: 2/30 and month 13 have the right form but name no real day.
  for (const char* bad : {"", "2027-01-05", "2/30/2027", "13/1/2027", "1/5/"})
    EXPECT_FALSE(TimeMgr::ParseDateText(bad)) << bad;
}

TEST_F(TimeMgrTest, TimeStampsRoundHalvesToEven) {
  // The fixed clock starts on a whole second; move it to x.5 s and to x.0015 s.
  const int64_t start = TimeMgr::GetTimeStamp(true);
  EXPECT_EQ(TimeMgr::GetTimeStamp(false), start * 1000);
  host.MoveClock(500ms);
  // A half goes to the even second: 10.5 gives 10 and 11.5 gives 12. The start may be odd or even,
  // so both outcomes are covered, and the next step tests the other parity.
  EXPECT_EQ(TimeMgr::GetTimeStamp(true), start % 2 == 0 ? start : start + 1);
  host.MoveClock(1000ms);
  EXPECT_EQ(TimeMgr::GetTimeStamp(true), (start + 1) % 2 == 0 ? start + 1 : start + 2);
}

}  // namespace
}  // namespace framework
