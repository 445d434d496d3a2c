/*
 * Runs the train through its cycle of standing, riding, entering a station and arriving, and
 * checks times, messages and sounds. The world is driven frame by frame, and the messages it sends
 * mark the borders between phases, so a test usually waits for one message after another. After an
 * arrival, the end of cleaning opens reception, and its closing lets the train leave again. The
 * sound tests add an audio device and clips to the same cycle and change the world in the middle
 * of it.
 */
#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "framework/assets/local_asset_mgr.h"
#include "framework/core/co_delegator.h"
#include "framework/sound/settings_mgr.h"
#include "framework/sound/sound_mgr.h"
#include "progression/rewards/reward_mgr.h"
#include "world_fixture.h"

namespace game {
namespace {

using framework::Send;
using framework::SendType;
using MoveState = WorldMgr::TrainMoveState;

class RideCycleTest : public testing::WorldTest {
 protected:
  // The time of the next message of the type, within the limit.
  std::optional<double> Next(SendType type, double limit) {
    // The count is taken first, so an earlier message of the same type does not end the wait. The
    // result is the clock at the frame that noticed the message, or nothing when the limit passes.
    const size_t before = Count(type);
    if (!RunUntil([&] { return Count(type) > before; }, limit)) return std::nullopt;
    return Now();
  }
  // What the cleaners do at a stop: start at the arrival, finish `seconds` later.
  void Clean(double seconds) {
    Send::SendMsg(SendType::ClearStart);
    Frames(seconds);
    Send::SendMsg(SendType::CleanerOverEvent);
  }
  std::vector<SendType> Sequence() const {
    std::vector<SendType> sent;
    for (const auto& message : messages) sent.push_back(message.type);
    return sent;
  }
  static float RideLength() {
    const auto& carriages = CarriageMgr::Instance();
    // With 4 carriages and a HasBedNum of 3 this gives 20 + 18 + 10 = 48 ride-seconds. It is
    // worked out for each ride from the current counts.
    return static_cast<float>(carriages.MaxTruckNum() * 5 + carriages.HasBedNum() * 6 + 10);
  }
};

TEST_F(RideCycleTest, AFreshWorldStandsWithReceptionOpenAndLeavesOnceItClosesWithNobodyAboard) {
  InitWorld();
  EXPECT_EQ(World().moveState, MoveState::Arrive);
  EXPECT_TRUE(World().InReception);
  const double start = Now();
  const auto departed = Next(SendType::TrackDriveOut, 30);
  ASSERT_TRUE(departed);
  // Reception closes once it has been open over 20 s; the departure test comes every half second.
  EXPECT_GT(*departed - start, WorldMgr::MaxInReceptionTime);
  // The window runs from just over 20 s to 20.55 s: the reception time, one gap between departure
  // tests and a little slack for frames.
  EXPECT_LE(*departed - start, WorldMgr::MaxInReceptionTime + WorldMgr::CheckCanTrainDriveTimeGap + 0.05);
  EXPECT_EQ(Logged(engine::LogLevel::Warning, "StopReception"), 1);
  EXPECT_EQ(World().moveState, MoveState::Move);
  // The new state must already be saved once the train leaves, not just held in memory.
  EXPECT_EQ(framework::LocalSave::GetInt(WorldMgr::TRAIN_STATE, -1), static_cast<int>(MoveState::Move));
  EXPECT_EQ(OtherErrors(), 0);
}

TEST_F(RideCycleTest, TheRideLastsItsLengthOnTheRideClockAndChangesLanesEveryTwentyRideSeconds) {
  InitWorld();
  // The second ride begins from a real stop instead of the fresh world, so counters left over from
  // the first ride would show up.
  for (const int ride : {1, 2}) {
    const auto departed = Next(SendType::TrackDriveOut, 30);
    ASSERT_TRUE(departed) << ride;
    // Remembers where this ride's messages begin; the list is not cleared, and the lane changes of
    // an earlier ride must not be counted.
    const size_t riding = messages.size();
    const auto entered = Next(SendType::EnterStation, 60);
    ASSERT_TRUE(entered) << ride;
    const float length = RideLength();
    EXPECT_EQ(World().TrainArrivalTime(), length);
    // The ride clock runs at this multiple of game time: 48 ride-seconds at a rate of 2 take about
    // 24 s.
    const double rate = RewardMgr::Instance().GetSpeedMul();
    // Each ride-second ends on the frame that fills it; what runs over is dropped, up to a frame a second.
    EXPECT_GE(*entered - *departed, length / rate - 0.02) << ride;
    EXPECT_LE(*entered - *departed, length / rate + length * engine::FixedHost::kFrameSeconds + 0.02) << ride;
    // A lane change starts at each ride-second t with t - (carriages + 5) a multiple of 20.
    int expected = 0;
    // With 4 carriages the offset is 9, so a ride of 48 changes lanes at t = 9 and t = 29, which
    // makes two.
    for (int t = 1; t <= static_cast<int>(length); ++t)
      if ((t - (CarriageMgr::Instance().MaxTruckNum() + 5)) % 20 == 0) ++expected;
    // Without this, a ride too short for a lane change would let the comparison below pass with
    // zero on both sides.
    ASSERT_GT(expected, 0);
    const auto started =
        std::count_if(messages.begin() + static_cast<std::ptrdiff_t>(riding), messages.end(),
                      [](const Message& m) { return m.type == SendType::TrainRotate && m.numbers.at(0) == 1; });
    EXPECT_EQ(started, expected) << ride;
    ASSERT_TRUE(Next(SendType::TrainArrival, 60)) << ride;
    // The next departure needs a finished cleaning, which opens reception for another 20 s. That
    // still fits the 30 s limit of the next wait.
    Clean(0.5);
  }
}

TEST_F(RideCycleTest, ThePlatformSlidesInSlowingDownAndSendsTheArrivalOnceInOrder) {
  InitWorld();
  ASSERT_TRUE(Next(SendType::TrackDriveOut, 30));
  ASSERT_TRUE(Next(SendType::EnterStation, 60));
  const RailView& platform = *World().railPlatform;
  EXPECT_NEAR(platform.pos.z, RailView::kApproachZ, 0.5f);
  EXPECT_FLOAT_EQ(World().GetSpeed(), WorldMgr::maxSpeed);
  messages.clear();
  ASSERT_TRUE(Next(SendType::TrainArrival, 30));
  // The platform moves in steps, so it may end slightly past zero instead of exactly on it.
  EXPECT_LE(platform.pos.z, 0);
  EXPECT_NEAR(World().GetSpeed(), WorldMgr::miniSpeed, 0.1f);
  EXPECT_EQ(World().moveState, MoveState::Arrive);
  Frames(3);  // lingering at the train sends nothing more
  const std::vector<SendType> arrival{SendType::TrainArrival, SendType::LeaveTrainEvent,
                                      SendType::ForceEquipmentBeNoInuse};
  std::vector<SendType> sent = Sequence();
  // Drops unrelated messages and keeps repeats, so the comparison checks both the order and that
  // each of the three came once.
  std::erase_if(sent, [&](SendType type) { return std::ranges::find(arrival, type) == arrival.end(); });
  EXPECT_EQ(sent, arrival);
}

TEST_F(RideCycleTest, CleaningHoldsTheTrainAndReceptionThenOpensForTwentySeconds) {
  InitWorld();
  ASSERT_TRUE(Next(SendType::TrackDriveOut, 30));
  ASSERT_TRUE(Next(SendType::TrainArrival, 90));
  Send::SendMsg(SendType::ClearStart);
  EXPECT_EQ(World().cleanerState, WorldMgr::TrainCleanerState::Doing);
  // Thirty seconds is longer than reception ever stays open, so a train not held by the cleaning
  // would have left by now.
  Frames(30);
  EXPECT_EQ(World().moveState, MoveState::Arrive);
  EXPECT_FALSE(World().InReception);
  Send::SendMsg(SendType::CleanerOverEvent);
  EXPECT_EQ(World().cleanerState, WorldMgr::TrainCleanerState::Complete);
  EXPECT_TRUE(World().InReception);
  // Reception time counts from the end of cleaning, not from the arrival.
  const double opened = Now();
  const auto departed = Next(SendType::TrackDriveOut, 30);
  ASSERT_TRUE(departed);
  EXPECT_GT(*departed - opened, WorldMgr::MaxInReceptionTime);
  EXPECT_LE(*departed - opened, WorldMgr::MaxInReceptionTime + WorldMgr::CheckCanTrainDriveTimeGap + 0.05);
  EXPECT_EQ(OtherErrors(), 0);
}

TEST_F(RideCycleTest, ThePlatformSignShowsHowManyWait) {
  InitWorld();
  const engine::Text* sign = World().railPlatform->m_passengerCountText.get();
  ASSERT_NE(sign, nullptr);
  EXPECT_EQ(sign->text, "0");
  Send::SendMsg(SendType::PlatformPassengerCountChanged, {7});
  EXPECT_EQ(sign->text, "7");
}

class RideSoundTest : public RideCycleTest {
 protected:
  RideSoundTest() {
    // The final 0 keeps a driver already set in the environment. This has to come before the
    // device is opened.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    opened = Eng().audio().Open();
    auto& launch = Eng().scene().Create("Launch");
    launch.Add<framework::CoDelegator>();
    launch.Add<framework::SoundMgr>();
    framework::SettingsMgr::Instance().Init();
    for (std::string_view name : {"Drive", "Whistle"}) {
      engine::AudioClip clip;
      clip.samples.assign(44100, 1000);
      Eng().audio().AddClip("Sound/" + std::string(name), std::move(clip));
    }
  }
  // Whether the looping clip sounds now.
  bool Looping(std::string_view name) {
    const auto clip = framework::LocalAssetMgr::Instance().Load_Music(name);
    std::vector<engine::AudioSource*> all;
    Eng().scene().FindAll(all);
    return std::ranges::any_of(all, [&](engine::AudioSource* source) {
      // Each condition matters: a source that still runs at zero volume, or one playing another
      // clip, does not count as sounding.
      return source->loop && source->isPlaying() && source->clip == clip && source->volume() > 0;
    });
  }
  bool opened = false;
};

TEST_F(RideSoundTest, TheWhistleStopsWhenTheWorldChangesWhileEnteringAStation) {
  // GTEST_SKIP returns from the test, so nothing below runs on a machine where the device could
  // not be opened.
  if (!opened) GTEST_SKIP() << "no sound driver";
  InitWorld();
  ASSERT_TRUE(Next(SendType::TrackDriveOut, 30));
  ASSERT_TRUE(Next(SendType::EnterStation, 60));
  Frames(1.2);
  EXPECT_TRUE(Looping("Whistle"));
  World().ChangeToWorld(2);
  Frames(1);
  EXPECT_FALSE(Looping("Whistle"));
}

TEST_F(RideSoundTest, TheDriveSoundStillStopsAfterAWorldChange) {
  if (!opened) GTEST_SKIP() << "no sound driver";
  InitWorld();
  ASSERT_TRUE(Next(SendType::TrackDriveOut, 30));
  Frames(1.2);
  EXPECT_TRUE(Looping("Drive"));
  World().ChangeToWorld(2);  // drops the pending countdowns, not the routine that ends the sound
  Frames(4.5);
  EXPECT_FALSE(Looping("Drive"));
}

}  // namespace
}  // namespace game
