/*
 * Checks which requested sounds start, how often a type may repeat, and how looping sounds fade
 * and follow the sound switch. One-shot requests are collected during a frame and settled by the
 * next engine.Frame(), whose choice is read from lastPlayed. Loops are judged by the audio sources
 * in the scene that are really playing, so those tests are skipped when no audio device could be
 * opened.
 */
#include "framework/sound/sound_mgr.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "../framework_test.h"
#include "engine/audio/audio.h"
#include "engine/core/scene.h"
#include "framework/core/co_delegator.h"
#include "framework/sound/settings_mgr.h"

namespace framework {
namespace {

// Sets up the manager as a component on a scene object, with a short clip for each type the tests
// use. A test that requests another type must add it to the list in the constructor.
class SoundMgrTest : public testing::FrameworkTest {
 protected:
  SoundMgrTest() {
    // This must come before the audio is opened. The last argument, 0, keeps a driver that the
    // environment has already chosen.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    opened = engine.audio().Open();
    engine::Object& launch = engine.scene().Create("Launch");
    launch.Add<CoDelegator>();
    launch.Add<SoundMgr>();
    SettingsMgr::Instance().Init();
    for (SoundType type : {SoundType::click, SoundType::cost, SoundType::coinGet, SoundType::ADBtn, SoundType::Drive,
                           SoundType::Whistle}) {
      engine::AudioClip clip;
      clip.samples.assign(4410, 1000);  // a tenth of a second
      engine.audio().AddClip("Sound/" + std::string(EnumName(type)), std::move(clip));
    }
  }
  // What the next frame starts of the requests made now.
  std::optional<SoundType> Heard(std::initializer_list<SoundType> requests) {
    auto& sound = SoundMgr::Instance();
    // Clearing the last result first makes an empty answer mean that this frame started nothing.
    sound.lastPlayed.reset();
    for (SoundType type : requests) sound.PlaySound(type);
    engine.Frame();
    return sound.lastPlayed;
  }
  // Looping players that sound now.
  std::vector<engine::AudioSource*> Loops() {
    std::vector<engine::AudioSource*> all;
    engine.scene().FindAll(all);
    // A source that has faded out may remain in the scene, so both the loop flag and actual
    // playing are tested.
    std::erase_if(all, [](engine::AudioSource* source) { return !source->loop || !source->isPlaying(); });
    return all;
  }
  bool opened = false;
};

TEST_F(SoundMgrTest, AFrameStartsOnlyItsRequestOfHighestPriorityTheEarliestAmongEquals) {
  // Cost beats the earlier click, so it ranks higher, and ADBtn beats the earlier cost. Cost and
  // coinGet each win when requested first, so they rank equal.
  const struct {
    std::initializer_list<SoundType> requests;
    SoundType heard;
  } cases[] = {
      {{SoundType::click, SoundType::cost, SoundType::coinGet}, SoundType::cost},
      {{SoundType::coinGet, SoundType::cost}, SoundType::coinGet},
      {{SoundType::cost, SoundType::ADBtn, SoundType::click}, SoundType::ADBtn},
  };
  for (const auto& [requests, heard] : cases) {
    EXPECT_EQ(Heard(requests), heard);
    RunFor(0.2);  // past every cool-down
  }
}

TEST_F(SoundMgrTest, ATypeDoesNotStartAgainWithinATenthOfASecond) {
  EXPECT_EQ(Heard({SoundType::cost}), SoundType::cost);
  RunFor(0.04);
  EXPECT_EQ(Heard({SoundType::cost}), std::nullopt);       // 0.05 s after
  EXPECT_EQ(Heard({SoundType::click}), SoundType::click);  // another type is free
  RunFor(0.04);
  // The refused request did not restart the wait: this one comes well under 0.1 s after it, yet is
  // heard.
  EXPECT_EQ(Heard({SoundType::cost}), SoundType::cost);  // 0.12 s after the first
}

TEST_F(SoundMgrTest, RequestsWhileTheSoundIsOffAreNotHeard) {
  SettingsMgr::Instance().SetOpenSound(false);
  EXPECT_EQ(Heard({SoundType::click}), std::nullopt);
}

TEST_F(SoundMgrTest, ALoopStartsOnceStopsAndStartsAgain) {
  if (!opened) GTEST_SKIP() << "no sound driver";
  auto& sound = SoundMgr::Instance();
  sound.PlaySoundLoop(SoundType::Drive, 0.8f, 0);
  sound.PlaySoundLoop(SoundType::Drive, 0.8f, 0);  // already looping: nothing
  engine.Frame();
  EXPECT_EQ(Loops().size(), 1u);
  // The fade lasts 0.2 s, so the loop still plays at 0.1 s and has gone by 0.3 s.
  sound.StopSound(SoundType::Drive, 0.2f);  // fades out, then stops
  RunFor(0.1);
  EXPECT_EQ(Loops().size(), 1u);
  RunFor(0.2);
  EXPECT_EQ(Loops().size(), 0u);
  sound.PlaySoundLoop(SoundType::Drive, 0.8f, 0.5f);
  engine.Frame();
  EXPECT_EQ(Loops().size(), 1u);
  RunFor(0.6);  // faded in to its volume
  EXPECT_EQ(Loops().size(), 1u);
  // Switching the sound off mutes the loops at once.
  sound.SetSoundVo(1, true);
  // No frame runs between the switch and this check, so the volume must drop inside the call
  // itself. The loop goes on playing, muted.
  ASSERT_EQ(Loops().size(), 1u);
  EXPECT_EQ(Loops()[0]->volume(), 0);
}

TEST_F(SoundMgrTest, LoopsStartedOrFadingInWhileTheSoundIsOffStaySilent) {
  if (!opened) GTEST_SKIP() << "no sound driver";
  auto& sound = SoundMgr::Instance();
  sound.PlaySoundLoop(SoundType::Drive, 0.8f, 0.5f);
  RunFor(0.1);  // fading in
  SettingsMgr::Instance().SetOpenSound(false);
  sound.PlaySoundLoop(SoundType::Whistle, 0.8f, 0);
  // A fade that ignored the switch would have reached 0.8 by now.
  RunFor(0.6);  // past the fade's end
  ASSERT_EQ(Loops().size(), 2u);
  for (engine::AudioSource* loop : Loops()) EXPECT_EQ(loop->volume(), 0);
  SettingsMgr::Instance().SetOpenSound(true);
  // Both loops kept running in silence, so they are audible again at once, without a new request
  // or another frame.
  for (engine::AudioSource* loop : Loops()) EXPECT_GT(loop->volume(), 0);
}

}  // namespace
}  // namespace framework
