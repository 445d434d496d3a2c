/*
 * Checks the clock's text and tick conversions on their own, then its day, minute and active-play
 * counts on a running engine. The clock keeps its values in the store, so a test can write them
 * before the clock starts, or quit, boot on the same folder and start it again. StartClock
 * installs services and settings before it uses the clock and runs one frame; the minute test
 * starts the whole SDK instead.
 */
#include "sdk/core/sdk_time.h"

#include "engine/store/store.h"
#include "sdk_test.h"

namespace sdk {
namespace {

using namespace std::chrono;
using testing::SdkTest;

TEST(SdkTimeText, UsDatesAndTicksReadBack) {
  const UtcTime noon = sys_days(year(2026) / 12 / 29) + hours(12) + minutes(5);
  EXPECT_EQ(BVSDKTime::FormatUsDate(noon), "12/29/2026 12:05:00 PM");
  EXPECT_EQ(BVSDKTime::FormatUsDate(sys_days(year(2026) / 1 / 2)), "1/2/2026 12:00:00 AM");
  EXPECT_EQ(BVSDKTime::ParseUsDate("12/29/2026 12:05:00 PM"), noon);
  EXPECT_FALSE(BVSDKTime::ParseUsDate("not a date").has_value());
  // Ticks are 100-nanosecond steps counted from 1 January of the year 1, which puts the Unix epoch
  // at this number.
  EXPECT_EQ(BVSDKTime::ToTicks(UtcTime{}), 621'355'968'000'000'000LL);
  EXPECT_EQ(BVSDKTime::FromTicks(std::to_string(BVSDKTime::ToTicks(noon))), noon);
  EXPECT_FALSE(BVSDKTime::FromTicks("-5").has_value());
  // Twenty digits do not fit in a signed 64-bit number, whose maximum has nineteen.
  EXPECT_FALSE(BVSDKTime::FromTicks("99999999999999999999").has_value());
}

class SdkTimeTest : public SdkTest {
 protected:
  BVSDKTime& StartClock() {
    InstallServices();
    SDKBundleSettings::Register(engine->resources());
    BVSDKTime& clock = BVSDKTime::Instance();
    engine->Frame(false);
    return clock;
  }
  // Design events of that name, whatever the minute.
  [[nodiscard]] size_t MinuteEvents(const std::string& name) const {
    size_t count = 0;
    // The colon keeps the names apart: minutes_thousand:1 does not start with "minutes:".
    for (const auto& event : Events("game_analytics"))
      if (event["name"].get<std::string>().starts_with(name + ":")) ++count;
    return count;
  }
};

TEST_F(SdkTimeTest, FirstLaunchIsTheInstallDayAndALaterLaunchCountsTheDays) {
  StartClock();
  EXPECT_EQ(BVSDKTime::Instance().CountMinutes(), 0);
  EXPECT_EQ(engine->store().GetString(BVSDKTime::kFirstTimeKey), "1/1/2026 12:00:00 AM");
  engine->Quit();

  Boot();
  // Boot makes a new host, so the clock is moved after it and before StartClock; 48 hours give 2
  // days.
  host->MoveClock(hours(48));
  BVSDKTime& clock = StartClock();
  EXPECT_EQ(clock.CountDayKey(), 2);
  EXPECT_EQ(clock.LivingDays(), 2);
}

TEST_F(SdkTimeTest, MinuteEventsStopAtTheirLimitsButTenMinuteMarksGoOn) {
  auto& sdk = StartSdk();
  ASSERT_TRUE(RunUntil([&] { return sdk.isInitialized() == true; }, 10));
  RunFor(61);
  EXPECT_EQ(MinuteEvents("minutes_thousand"), 2u);
  EXPECT_EQ(MinuteEvents("minutes"), 2u);
  engine->Quit();

  Boot();
  // One minute takes 299 to 300. The file still holds the first run's two events and gains none,
  // while 300, a multiple of ten, sends minutes_10.
  engine->store().SetInt(BVSDKTime::kMinutesKey, 299);
  auto& again = StartSdk();
  ASSERT_TRUE(RunUntil([&] { return again.isInitialized() == true; }, 10));
  RunFor(61);
  EXPECT_EQ(BVSDKTime::Instance().CountMinutes(), 300);
  EXPECT_EQ(MinuteEvents("minutes_thousand"), 2u);
  EXPECT_EQ(Events("first_attribution", "minutes_10").size(), 1u);
}

TEST_F(SdkTimeTest, OldInstallsEstimateFirstOpenAndActiveTime) {
  engine->store().SetInt(BVSDKTime::kMinutesKey, 30);
  engine->store().SetString(BVSDKTime::kFirstTimeKey, "12/1/2025 12:00:00 AM");
  BVSDKTime& clock = StartClock();
  EXPECT_EQ(clock.PreciseFirstOpenUtc(), UtcTime(sys_days(year(2025) / 12 / 2)));
  EXPECT_NEAR(clock.ActivePlaySeconds(), 30 * 60.0, 0.1);  // plus the first frame
  EXPECT_EQ(engine->store().GetString(BVSDKTime::kActivePlaySecondsKey), "1800");
}

TEST_F(SdkTimeTest, ActiveTimeSkipsTheFrameAfterAResumeAndIsSavedOnPause) {
  BVSDKTime& clock = StartClock();
  const double start = clock.ActivePlaySeconds();
  RunFor(1);
  const double played = clock.ActivePlaySeconds() - start;
  EXPECT_NEAR(played, 1, 0.05);
  engine->SetPaused(true);
  const std::string saved = engine->store().GetString(BVSDKTime::kActivePlaySecondsKey);
  EXPECT_EQ(std::stod(saved), clock.ActivePlaySeconds());
  engine->SetPaused(false);
  const double before = clock.ActivePlaySeconds();
  // The first frame after the resume adds nothing; counting goes on with the second.
  engine->Frame(false);
  EXPECT_EQ(clock.ActivePlaySeconds(), before);
  engine->Frame(false);
  EXPECT_GT(clock.ActivePlaySeconds(), before);
}

}  // namespace
}  // namespace sdk
