/*
 * Checks the game clock and the light that follows it on a running stage. Some tests put the clock
 * at a chosen time, refresh the light by hand and compare the sun, sky or glow with what is due at
 * that hour. Others let frames or world-change messages drive both managers, so the light has to
 * react by itself. Clock, light and world are singletons which the tests write to directly.
 */
#include "train/daytime/day_time_mgr.h"

#include "../track/stage_test.h"
#include "framework/bus/send.h"
#include "train/daytime/hsv.h"
#include "train/daytime/light_mgr.h"
#include "train/world/world_mgr.h"

#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/render/material.h"

namespace game {
namespace {

using framework::Send;
using framework::SendType;

class DayTimeTest : public testing::StageTest {
 protected:
  static DayTimeMgr& Clock() { return DayTimeMgr::Instance(); }
  // Sets lastMinute along with the time, so that the next frame does not take the jump itself for
  // a passed minute and announce it.
  static void SetClock(int hour, int minute) {
    Clock().currentTime = static_cast<float>(hour * 3600 + minute * 60);
    Clock().lastMinute = minute;
  }
  static engine::Light& Sun() {
    return *Eng().scene().Find("LightMgr")->Find(LightMgr::kLightName)->Get<engine::Light>();
  }
};

// Noon shows as 12 PM, but the hour after midnight shows as 00 AM, not 12. GetHour stays on the
// 24-hour scale: 15:00 is shown as 03 and still returns 15.
TEST_F(DayTimeTest, ShowsTwelveHourTime) {
  const struct {
    int hour, minute;
    std::string_view shown;
  } cases[] = {{8, 5, "08:05 AM"}, {12, 0, "12:00 PM"}, {12, 30, "12:30 PM"}, {15, 0, "03:00 PM"},
               {0, 0, "00:00 AM"}, {0, 5, "00:05 AM"},  {11, 59, "11:59 AM"}, {23, 59, "11:59 PM"}};
  for (const auto& [hour, minute, shown] : cases) {
    SetClock(hour, minute);
    EXPECT_EQ(Clock().GetTimeFormat(), shown);
    EXPECT_EQ(Clock().GetHour(), hour);
  }
}

TEST_F(DayTimeTest, StartsAtEightAndAnnouncesEveryGameMinute) {
  EXPECT_EQ(Clock().GetTimeFormat(), "08:00 AM");
  Frames(5);
  // 120 game seconds a real second: two minutes a second.
  EXPECT_EQ(Heard(SendType::RefreshDayTime).size(), 10u);
  EXPECT_EQ(Clock().GetTimeFormat(), "08:10 AM");
  EXPECT_EQ(Clock().GetTimeToMinute(2), 130);
}

// One second short of the 86400 in a day, so a single frame crosses midnight. The time must then
// be exactly 0, and the minute going from 59 to 0 is announced once.
TEST_F(DayTimeTest, ADayEndsExactlyAtMidnight) {
  Clock().currentTime = 86399;
  Clock().lastMinute = 59;
  Eng().Frame();
  EXPECT_EQ(Clock().currentTime, 0);
  EXPECT_EQ(Clock().lastMinute, 0);
  EXPECT_EQ(Heard(SendType::RefreshDayTime).size(), 1u);
}

// Brightness climbs evenly from 6:00 to 9:00 and falls from 16:00 to 19:00: 7:30 is 90 of 180
// minutes, so 0.5. The sun's HSV value runs from kMoonlight at 0 to full at 1, so it is not simply
// the brightness.
TEST_F(DayTimeTest, BrightensInTheMorningAndDimsInTheEvening) {
  const struct {
    int hour, minute;
    float brightness;
  } cases[] = {{5, 59, 0}, {7, 30, 0.5f}, {9, 0, 1}, {15, 59, 1}, {17, 30, 0.5f}, {19, 0, 0}, {23, 59, 0}};
  for (const auto& [hour, minute, brightness] : cases) {
    SetClock(hour, minute);
    LightMgr::Instance().RefreshLightColor();
    EXPECT_FLOAT_EQ(LightMgr::Instance().lightValue, brightness) << hour << ":" << minute;
    EXPECT_NEAR(RgbToHsv(Sun().color).z, glm::mix(LightMgr::kMoonlight, 1.0f, brightness), 1e-5)
        << hour << ":" << minute;
  }
}

// The night refresh comes first, so the day colour is set after a dimmed one; hue and saturation
// must still be those of kSunColor.
TEST_F(DayTimeTest, TheSunKeepsItsTintThroughTheNight) {
  const engine::vec3 tint = RgbToHsv(engine::kSunColor);
  SetClock(23, 0);
  LightMgr::Instance().RefreshLightColor();
  SetClock(10, 0);
  LightMgr::Instance().RefreshLightColor();
  const engine::vec3 day = RgbToHsv(Sun().color);
  EXPECT_NEAR(day.x, tint.x, 1e-4);
  EXPECT_NEAR(day.y, tint.y, 1e-4);
}

TEST_F(DayTimeTest, NightIsDarkerThanDayYetReadableInEveryWorldModel) {
  // How bright the sky light makes a surface: its luminance times its strength.
  const auto skyLight = [] {
    const engine::Color sky = Sun().skyColor;
    return (0.2126f * sky.r + 0.7152f * sky.g + 0.0722f * sky.b) * Sun().ambientIntensity;
  };
  SetClock(12, 0);
  LightMgr::Instance().RefreshLightColor();
  EXPECT_EQ(Sun().skyColor, engine::kSkyColor);
  const float day = skyLight();
  std::vector<engine::Color> skies;
  // The night sky depends on the world model, read at each refresh, so the index is set before it.
  // Each must give 30 to 70 percent of the noon light and lean to blue.
  for (int model = 1; model <= 3; ++model) {
    WorldMgr::Instance().CurWorldIndex = model;
    SetClock(1, 0);
    LightMgr::Instance().RefreshLightColor();
    EXPECT_LT(skyLight(), 0.7f * day) << model;
    EXPECT_GT(skyLight(), 0.3f * day) << model;
    EXPECT_GT(Sun().skyColor.b, Sun().skyColor.r) << model;
    skies.push_back(Sun().skyColor);
  }
  EXPECT_NE(skies[0], skies[1]);
  EXPECT_NE(skies[1], skies[2]);
}

TEST_F(DayTimeTest, PoolsOfLightComeUpAtNightAndAreGoneByDay) {
  auto glow = engine::Material::Make("NightGlow", "Particles/Additive");
  // The material has to be registered under this name before the refresh that is to colour it.
  Eng().resources().Add<engine::Material>(std::string(LightMgr::kNightGlowMaterial), glow);
  SetClock(23, 0);
  LightMgr::Instance().RefreshLightColor();
  EXPECT_EQ(engine::vec3(glow->color), engine::vec3(LightMgr::kNightGlow));
  SetClock(12, 0);
  LightMgr::Instance().RefreshLightColor();
  EXPECT_EQ(engine::vec3(glow->color), engine::vec3(0));
}

TEST_F(DayTimeTest, TheLightFollowsTheClockMinuteByMinute) {
  SetClock(7, 30);
  // 0.6 seconds are 72 game seconds, enough for one minute change. At 7:31 the light is 91 of 180
  // minutes into the morning, with no refresh called here.
  Frames(0.6);
  EXPECT_NEAR(LightMgr::Instance().lightValue, 91.0f / 180, 1e-5);
}

TEST_F(DayTimeTest, AWorldChangeLightsTheOldTimeThenTheClockRestartsAtEight) {
  SetClock(20, 0);
  Send::SendMsg(SendType::WorldChange_Info, {2});
  EXPECT_FLOAT_EQ(LightMgr::Instance().lightValue, 0);
  Send::SendMsg(SendType::WorldChange_View, {2});
  EXPECT_EQ(Clock().GetTimeFormat(), "08:00 AM");
  // The clock is back at eight, but the light keeps its 20:00 value until the next minute is
  // announced; 8:01 then gives 121 of 180.
  EXPECT_FLOAT_EQ(LightMgr::Instance().lightValue, 0);
  ASSERT_TRUE(WaitFor([] { return Clock().lastMinute == 1; }, 1));
  EXPECT_NEAR(LightMgr::Instance().lightValue, 121.0f / 180, 1e-5);
}

}  // namespace
}  // namespace game
