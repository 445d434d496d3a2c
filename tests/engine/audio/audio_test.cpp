/*
 * Tests sound through a whole engine, on the SDL driver that an environment variable names: dummy
 * for playing and stopping, disk for recording the mix, and an unknown name for having no device.
 * The variable must be set before a Game is made, since its constructor opens the audio. Playback
 * goes on in real time beside the test, so the tests sleep or poll a condition instead of counting
 * engine frames.
 */
#include "engine/audio/audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "support/env_override.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Below half of the 16-bit range, so a tone at full volume has room in the mix, and its peak can
// be compared with this number.
constexpr int16_t kAmplitude = 16000;

using testing_support::EnvOverride;

// Makes a 440 Hz sine with the same value in each channel, interleaved frame by frame. A fraction
// of a frame is dropped: 0.05 s at 22050 Hz is 1102 frames.
std::shared_ptr<const AudioClip> Tone(double seconds, int sampleRate = 22050, int channels = 1) {
  AudioClip clip{sampleRate, channels, {}};
  const auto frames = static_cast<size_t>(seconds * sampleRate);
  for (size_t frame = 0; frame < frames; ++frame) {
    const double phase = 2 * std::numbers::pi * 440.0 * static_cast<double>(frame) / sampleRate;
    for (int channel = 0; channel < channels; ++channel) {
      clip.samples.push_back(static_cast<int16_t>(kAmplitude * std::sin(phase)));
    }
  }
  return std::make_shared<const AudioClip>(std::move(clip));
}

// Polls every 2 ms and returns true as soon as the condition holds. After the limit it returns
// false, so a sound that doesn't end fails the test instead of hanging it.
template <class Condition>
bool WaitUntil(Condition condition, std::chrono::milliseconds limit = 3s) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

// The real engine without a window, with sound opened on whatever driver the environment names (dummy under
// CTest).
struct Game {
  Game() {
    // Added before Open, so that what opening logs is caught as well.
    engine.log().AddSink([this](LogLevel level, std::string_view text) { lines.emplace_back(level, text); });
    opened = engine.audio().Open();
  }
  // Puts each source on an object of its own; nothing sounds until Play is called.
  AudioSource& Source(std::shared_ptr<const AudioClip> clip, bool loop = false) {
    auto& source = engine.scene().Create("Sound").Add<AudioSource>();
    source.clip = std::move(clip);
    source.loop = loop;
    return source;
  }

  FixedHost host{fs::temp_directory_path()};
  Engine engine{host};
  Audio& audio = engine.audio();
  std::vector<std::pair<LogLevel, std::string>> lines;
  bool opened = false;
};

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!game.opened) GTEST_SKIP() << "no sound driver; run with SDL_AUDIODRIVER=dummy";
  }
  // Declared before game, so the driver is chosen by the time the audio opens.
  EnvOverride driver{"SDL_AUDIODRIVER", "dummy"};
  Game game;
};

TEST_F(AudioTest, ClipEndsOnItsOwnUnlessItLoops) {
  AudioSource& once = game.Source(Tone(0.05));
  AudioSource& looping = game.Source(Tone(0.05), true);
  once.Play();
  looping.Play();
  EXPECT_TRUE(once.isPlaying());
  EXPECT_EQ(game.audio.activeVoices(), 2);
  EXPECT_TRUE(WaitUntil([&] { return !once.isPlaying(); }));
  // Four times the clip's length: without looping, the second source would have ended too.
  std::this_thread::sleep_for(200ms);
  EXPECT_TRUE(looping.isPlaying());
  looping.Stop();
  EXPECT_FALSE(looping.isPlaying());
  EXPECT_EQ(game.audio.activeVoices(), 0);
}

TEST_F(AudioTest, PlayRestartsAndStopOnlyStopsItsOwnSound) {
  AudioSource& first = game.Source(Tone(0.05));
  AudioSource& second = game.Source(Tone(5), true);
  first.Play();
  ASSERT_TRUE(WaitUntil([&] { return !first.isPlaying(); }));
  second.Play();  // may take the channel the first one left
  // The first sound is over and its channel may now belong to the second. Stopping by channel
  // alone would silence the wrong source.
  first.Stop();
  EXPECT_TRUE(second.isPlaying());
  second.Play();
  // Playing again replaces the source's own sound: one voice, not two.
  EXPECT_EQ(game.audio.activeVoices(), 1);
}

TEST_F(AudioTest, SoundStopsWithItsObjectAndCopiesStartSilent) {
  AudioSource& source = game.Source(Tone(5), true);
  source.Play();
  Object& copy = game.engine.scene().Instantiate(source.object());
  EXPECT_FALSE(copy.Get<AudioSource>()->isPlaying());
  // The copy has no sound of its own, and stopping it must leave the original's playing.
  copy.Get<AudioSource>()->Stop();
  EXPECT_TRUE(source.isPlaying());

  source.object().SetActive(false);
  EXPECT_EQ(game.audio.activeVoices(), 0);
  source.Play();  // an inactive source stays silent
  EXPECT_EQ(game.audio.activeVoices(), 0);

  source.object().SetActive(true);
  source.Play();
  source.object().Destroy();
  // The check for the destroyed source comes after a frame has run.
  game.engine.Frame();
  EXPECT_EQ(game.audio.activeVoices(), 0);
}

TEST_F(AudioTest, PauseAllHoldsEverySound) {
  AudioSource& running = game.Source(Tone(0.05));
  running.Play();
  game.audio.PauseAll(true);
  AudioSource& late = game.Source(Tone(0.05));
  late.Play();  // started while paused: waits too
  // Both clips last 0.05 s, so they would be over by now if the pause didn't hold them.
  std::this_thread::sleep_for(200ms);
  EXPECT_TRUE(running.isPlaying());
  EXPECT_TRUE(late.isPlaying());

  game.audio.PauseAll(false);
  EXPECT_TRUE(WaitUntil([&] { return !running.isPlaying() && !late.isPlaying(); }));
}

TEST_F(AudioTest, MusicLoopsOnItsOwnChannelAndFadesOut) {
  game.audio.AddClip("Sound/bgm", *Tone(0.05));
  ASSERT_TRUE(game.audio.Clip("Sound/bgm"));
  EXPECT_FALSE(game.audio.Clip("Sound/none"));
  game.audio.PlayMusic(game.audio.Clip("Sound/bgm"));
  const auto effect = Tone(5);
  for (int i = 0; i < 64; ++i) game.Source(effect).Play();  // more than there are channels
  // The music clip is 0.05 s long, so it has to loop to be playing here, and the crowd of effects
  // mustn't have taken its channel.
  std::this_thread::sleep_for(200ms);
  EXPECT_TRUE(game.audio.musicPlaying());
  // Sources that found no free channel don't count as voices.
  EXPECT_LT(game.audio.activeVoices(), 64);

  game.audio.StopMusic(0.1f);
  // Stopping with a fade isn't immediate: the music counts as playing until the 0.1 s are over.
  EXPECT_TRUE(game.audio.musicPlaying());  // fading
  EXPECT_TRUE(WaitUntil([&] { return !game.audio.musicPlaying(); }));

  game.audio.PlayMusic(game.audio.Clip("Sound/bgm"));
  game.audio.SetMusicVolume(0);
  std::this_thread::sleep_for(100ms);
  EXPECT_TRUE(game.audio.musicPlaying());  // silently
  game.audio.StopMusic(0.1f);
  EXPECT_TRUE(WaitUntil([&] { return !game.audio.musicPlaying(); }));
}

TEST(Audio, VolumesAreClamped) {
  EnvOverride driver("SDL_AUDIODRIVER", "dummy");
  Game game;
  AudioSource& source = game.Source(Tone(1));
  // Values outside 0 to 1 are brought to the nearer end: 2 is kept as 1, and -1 as 0.
  const struct { float set, kept; } cases[] = {{0.25f, 0.25f}, {2, 1}, {-1, 0}};
  for (const auto& [set, kept] : cases) {
    source.SetVolume(set);
    EXPECT_EQ(source.volume(), kept) << set;
    game.audio.SetMusicVolume(set);
    EXPECT_EQ(game.audio.musicVolume(), kept) << set;
  }
}

// The mix itself, recorded by SDL's disk driver: the loudest sample follows the source's volume.
TEST(Audio, MixFollowsTheVolume) {
  const struct {
    float volume;
    float loudest;   // as a share of the clip's amplitude
    int sampleRate;  // 48 kHz in stereo is the device's own format: played from the clip's samples as they are
    int channels;
  } cases[] = {{1, 1, 22050, 1}, {0.5f, 0.5f, 22050, 1}, {3, 1, 22050, 1},
               {0, 0, 22050, 1}, {1, 1, 48000, 2},       {0.5f, 0.5f, 48000, 2}};
  // Each case plays one tone into a file of its own. A volume of 3 must give the same peak as 1,
  // and the 48 kHz cases repeat the check without a change of format.
  for (const auto& [volume, loudest, sampleRate, channels] : cases) {
    SCOPED_TRACE(testing::Message() << "volume " << volume << " at " << sampleRate << " Hz, " << channels);
    const testing_support::TempFolder folder("audio-test");
    const fs::path file = folder.path() / "mix.raw";
    {
      EnvOverride driver("SDL_AUDIODRIVER", "disk");
      EnvOverride output("SDL_DISKAUDIOFILE", file.string());
      Game game;
      ASSERT_TRUE(game.opened);
      AudioSource& source = game.Source(Tone(0.15, sampleRate, channels));
      source.SetVolume(volume);
      source.Play();
      ASSERT_TRUE(WaitUntil([&] { return !source.isPlaying(); }));
      std::this_thread::sleep_for(50ms);  // the buffer after the last one mixed
    }
    std::ifstream stream(file, std::ios::binary);
    std::vector<int16_t> samples(fs::file_size(file) / sizeof(int16_t));
    stream.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
    ASSERT_GT(samples.size(), 0u);
    int peak = 0;
    for (int16_t sample : samples) peak = std::max(peak, std::abs(static_cast<int>(sample)));
    // The tolerance is 3 percent of the full amplitude, 480, at each volume; at volume 0 the peak
    // must be below that.
    EXPECT_NEAR(peak, loudest * kAmplitude, 0.03 * kAmplitude);
  }
}

TEST(Audio, WithoutADeviceEverythingIsSilent) {
  EnvOverride driver("SDL_AUDIODRIVER", "no-such-driver");
  Game game;
  EXPECT_FALSE(game.opened);
  // Opening logs one line of level Info, and the calls below add no further line.
  ASSERT_EQ(game.lines.size(), 1u);
  EXPECT_EQ(game.lines[0].first, LogLevel::Info);
  AudioSource& source = game.Source(Tone(1), true);
  // From here on each call must return quietly and leave nothing playing, though the clip and the
  // source are valid.
  source.Play();
  game.audio.PlayMusic(source.clip, 1);
  game.audio.PauseAll(true);
  game.audio.PauseAll(false);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_FALSE(game.audio.musicPlaying());
  EXPECT_EQ(game.audio.activeVoices(), 0);
  EXPECT_EQ(game.lines.size(), 1u);
}

}  // namespace
}  // namespace engine
