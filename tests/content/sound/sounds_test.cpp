/*
 * Checks the game's synthesised sounds at three stages: their bare samples, their arrival in a
 * running engine, and the mix as SDL records it. Tests that need a finished sound take it from one
 * shared cache, and most judge it in decibels or shares of power by the measures of signal.h. The
 * engine tests run frames by hand and poll until sounds have arrived. Comparing those arrivals
 * with the cache also shows that two separate makings agree sample for sample.
 */
#include "content/sound/sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "signal.h"
#include "support/env_override.h"
#include "support/temp_folder.h"

namespace content::sound {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace measure;

// Relative to full scale: -1 dB is an amplitude of about 0.89. Single sounds and the recorded mix
// are held to the same ceiling.
constexpr float kCeilingDb = -1;

// Each sound is made once for the whole run and only when a test needs it: the music takes a while in a
// sanitised build.
const engine::AudioClip& Made(std::string_view name) {
  // The transparent std::less<> lets find take a string_view without building a string. Map nodes
  // stay put, so a reference handed out earlier remains valid when later sounds are added.
  static std::map<std::string, engine::AudioClip, std::less<>> made;
  auto found = made.find(name);
  // value() throws when there is no such sound, so a wrong name fails the test and nothing is
  // cached for it.
  if (found == made.end()) found = made.emplace(name, MakeSound(name).value()).first;
  return found->second;
}

// One float vector for each channel; a mono clip gives a single vector, so front() is then the
// whole sound.
std::vector<std::vector<float>> Channels(const engine::AudioClip& clip) {
  std::vector<std::vector<float>> channels;
  for (int channel = 0; channel < clip.channels; ++channel)
    channels.push_back(Channel(clip.samples, clip.channels, channel));
  return channels;
}

// The condition does the work as well as the asking: callers run a frame in it. It is tried before
// the clock is read, so success counts even when that call overran the limit.
template <class Condition>
bool WaitUntil(Condition condition, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

TEST(Sounds, EveryTypeHasASoundOfSensibleLength) {
  const struct {
    std::string_view name;
    double shortest, longest;  // seconds
  } cases[] = {{"click", 0.03, 0.2},  {"cost", 0.3, 1.2},   {"coinGet", 0.2, 0.8}, {"ADBtn", 0.5, 2.0},
               {"Door", 0.5, 1.5},    {"Drive", 2, 8},      {"Whistle", 3, 8},     {"Repair", 1, 2.5},
               {"UnlockC", 0.8, 2.5}, {"eraser", 0.3, 0.9}, {"FindLost", 1, 3},    {"CoinReward", 1, 2.5},
               {"bgm", 60, 90}};
  // Must stop the test here, since the loop indexes Sounds() by the position in this table.
  ASSERT_EQ(Sounds().size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& [name, shortest, longest] = cases[i];
    EXPECT_EQ(Sounds()[i].name, name) << "in the order of the sound types";
    const engine::AudioClip& clip = Made(name);
    EXPECT_EQ(clip.channels, name == kMusic ? 2 : 1) << name;
    EXPECT_GE(clip.seconds(), shortest) << name;
    EXPECT_LE(clip.seconds(), longest) << name;
  }
  EXPECT_FALSE(MakeSound("no such sound"));
}

TEST(Sounds, NoneComesNearFullScaleAndOneShotsEndOnSilence) {
  for (const SoundInfo& sound : Sounds()) {
    for (const auto& channel : Channels(Made(sound.name))) {
      // With the next line this keeps each channel's peak between amplitudes of 0.1 and 0.89, so a
      // stereo sound with one silent side fails too.
      EXPECT_LE(PeakDb(channel), kCeilingDb) << sound.name;
      EXPECT_GE(PeakDb(channel), -20) << sound.name << " is all but silent";
      // A loop runs from its end into its start, so it need not touch silence at either; its join
      // has a test of its own.
      if (sound.loops) continue;
      EXPECT_LE(std::abs(channel.front()), 0.01f) << sound.name << " starts with a jump";
      EXPECT_LE(std::abs(channel.back()), 0.001f) << sound.name << " is cut off";
    }
  }
}

// A loop's join must look like any other step between two samples, and there is no gap at it.
TEST(Sounds, LoopsJoinWithoutAClickOrAGap) {
  constexpr double kUsualStep = 0.999;  // the share of steps the join must be among
  for (const SoundInfo& sound : Sounds()) {
    if (!sound.loops) continue;
    const engine::AudioClip& clip = Made(sound.name);
    for (const auto& channel : Channels(clip)) {
      std::vector<float> steps;
      for (size_t i = 1; i < channel.size(); ++i) steps.push_back(std::abs(channel[i] - channel[i - 1]));
      // Puts in place only the step that sorting would put at this index, which is cheaper than a
      // full sort. Of 10,000 steps about ten are as large or larger. The next line must use the
      // same index, as the rest stay unsorted.
      std::ranges::nth_element(steps, steps.begin() + static_cast<long>(kUsualStep * steps.size()));
      const float usual = steps[static_cast<size_t>(kUsualStep * steps.size())];
      EXPECT_LE(std::abs(channel.front() - channel.back()), usual) << sound.name;

      // Samples in 50 ms, taken from each side of the join: 2,400 and 2,400 at 48,000 Hz.
      const auto edge = static_cast<size_t>(0.05 * clip.sampleRate);
      // The tail comes first and the head after it, the order in which a loop plays them.
      std::vector<float> join(channel.end() - static_cast<long>(edge), channel.end());
      join.insert(join.end(), channel.begin(), channel.begin() + static_cast<long>(edge));
      EXPECT_GE(RmsDb(join), RmsDb(channel) - 20) << sound.name << " falls silent at the join";
    }
  }
}

// The effects are heard at one level: none stands out of the others by much, the loops sit a little under.
TEST(Sounds, EffectsSitTogetherInLoudness) {
  // The distance from the quietest effect to the loudest, not from a fixed level: -14 and -19 dB
  // pass together, -14 and -21 do not.
  constexpr float kWindowDb = 6;
  std::map<std::string_view, float> loudness;
  for (const SoundInfo& sound : Sounds()) {
    if (sound.name == kMusic) continue;
    // Judged by the loudest tenth of a second, so that a long fading tail does not make an effect
    // count as quiet. The effects are mono, so front() leaves nothing out.
    loudness[sound.name] = LoudestDb(Channels(Made(sound.name)).front(), Made(sound.name).sampleRate, 0.1f);
  }
  // The projection compares levels; without it the map's entries would be ordered by name.
  const auto [quietest, loudest] = std::ranges::minmax_element(loudness, {}, [](auto& entry) { return entry.second; });
  EXPECT_LE(loudest->second - quietest->second, kWindowDb) << quietest->first << " against " << loudest->first;
  // Puts the levels in the test report, where they can be read even when the test passes.
  for (const auto& [name, level] : loudness) RecordProperty(std::string(name), std::to_string(level));
}

TEST(Sounds, MusicHasBassChordsAndMelodyAndNoHarshHighs) {
  const engine::AudioClip& music = Made(kMusic);
  for (const auto& channel : Channels(music)) {
    const Spectrum spectrum(channel, music.sampleRate);
    // Shares of the channel's whole power. The bands leave gaps, such as 1400 to 6000 Hz, so the
    // shares need not add up to 1.
    const struct {
      const char* band;
      double fromHz, toHz, least, most;
    } bands[] = {{"bass", 40, 200, 0.15, 0.6},
                 {"chords", 200, 450, 0.08, 0.6},
                 {"melody", 450, 1400, 0.25, 0.7},
                 {"highs", 6000, 24000, 0, 0.005}};
    for (const auto& [band, fromHz, toHz, least, most] : bands) {
      const double share = spectrum.Share(fromHz, toHz);
      EXPECT_GE(share, least) << band;
      EXPECT_LE(share, most) << band;
    }
  }
}

TEST(Sounds, TheSameSamplesEveryTime) {
  for (const SoundInfo& sound : Sounds()) {
    if (sound.name == kMusic) continue;  // made again in the registration test, and compared there
    // Made returns the cached clip while MakeSound works afresh, so anything that varies from one
    // making to the next shows here.
    EXPECT_EQ(MakeSound(sound.name)->samples, Made(sound.name).samples) << sound.name;
  }
}

// For listening: ZZ_SOUND_WAV_DIR=DIR writes every sound there as a WAV file.
TEST(Sounds, WritesWavFilesWhenAsked) {
  const char* dir = std::getenv("ZZ_SOUND_WAV_DIR");
  if (!dir) GTEST_SKIP() << "set ZZ_SOUND_WAV_DIR to write the sounds as WAV files";
  for (const SoundInfo& sound : Sounds()) {
    const engine::AudioClip& clip = Made(sound.name);
    std::ofstream file(fs::path(dir) / (std::string(sound.name) + ".wav"), std::ios::binary);
    // Writes the lowest bytes of the value as they lie in memory, which is WAV's order on a
    // little-endian machine: put(1, 2) gives 01 00.
    const auto put = [&](uint32_t value, int bytes) { file.write(reinterpret_cast<const char*>(&value), bytes); };
    const auto data = static_cast<uint32_t>(clip.samples.size() * 2);
    file << "RIFF";
    // The size of all that follows this field: 4 bytes for "WAVE", 24 for the format chunk, 8 for
    // the data chunk's header, then the samples. A thousand samples give 2,036.
    put(36 + data, 4);
    file << "WAVEfmt ";
    put(16, 4), put(1, 2), put(static_cast<uint32_t>(clip.channels), 2), put(static_cast<uint32_t>(clip.sampleRate), 4);
    // Bytes per second, then bytes per frame: 192,000 and 4 for stereo at 48,000 Hz.
    put(static_cast<uint32_t>(clip.sampleRate * clip.channels * 2), 4),
        put(static_cast<uint32_t>(clip.channels * 2), 2);
    put(16, 2);
    file << "data";
    put(data, 4);
    file.write(reinterpret_cast<const char*>(clip.samples.data()), data);
  }
}

// The real engine without a window.
struct Game {
  // Must stay above the engine, which is built from it and, as the later member, is destroyed
  // first.
  engine::FixedHost host{fs::temp_directory_path()};
  engine::Engine engine{host};
};

TEST(RegisterSounds, EverySoundArrivesOnLaterFramesEffectsFirstAndSurvivesSceneLoads) {
  constexpr auto kFirstFrameBudget = 50ms;
  Game game;
  std::vector<std::string> arrived;
  // Read before registering, so the budget covers both the registration and the first frame.
  const auto start = std::chrono::steady_clock::now();
  RegisterSounds(game.engine, [&](std::string_view path) { arrived.emplace_back(path); });
  game.engine.Frame(false);
  EXPECT_LT(std::chrono::steady_clock::now() - start, kFirstFrameBudget) << "making the sounds held up the frame";
  // Stands for a scene load while sounds are still to come: they must arrive all the same.
  game.engine.scene().Clear();

  const auto allArrived = [&] {
    game.engine.Frame(false);
    return arrived.size() == Sounds().size();
  };
  ASSERT_TRUE(WaitUntil(allArrived, 300s));
  EXPECT_EQ(arrived.back(), SoundPath(kMusic));
  for (const SoundInfo& sound : Sounds()) {
    const auto clip = game.engine.audio().Clip(SoundPath(sound.name));
    ASSERT_TRUE(clip) << sound.name;
    // This includes the music, which TheSameSamplesEveryTime leaves to this test.
    EXPECT_EQ(clip->samples, Made(sound.name).samples) << sound.name << " differs from one making to the next";
  }
  // One more frame after the last arrival, for the loader's object to leave the scene.
  game.engine.Frame(false);
  EXPECT_EQ(game.engine.scene().Find("Sounds"), nullptr) << "the loader stays when its work is done";
}

// Quitting while the music is being made must neither hang nor crash: the work stops and the thread is joined.
TEST(RegisterSounds, QuittingWhileTheMusicIsMadeStopsTheWork) {
  constexpr auto kStopLimit = 5s;
  std::chrono::steady_clock::time_point quit;
  {
    // The inner scope ends the game at its closing brace. The clock is read as the last step
    // inside, so the time checked below is that of the shutdown alone.
    Game game;
    size_t arrived = 0;
    RegisterSounds(game.engine, [&](std::string_view) { ++arrived; });
    const auto effectsArrived = [&] {
      game.engine.Frame(false);
      // All but one: the music comes last, so it is the one still being made.
      return arrived == Sounds().size() - 1;
    };
    ASSERT_TRUE(WaitUntil(effectsArrived, 120s));
    quit = std::chrono::steady_clock::now();
  }
  EXPECT_LT(std::chrono::steady_clock::now() - quit, kStopLimit);
}

using testing_support::EnvOverride;

// The mix as the player hears it, recorded by SDL's disk driver: the music at the game's level with the train
// riding and a few effects over it. It must sound (not silent), never clip, and keep its bass and its tune.
TEST(SoundMix, MusicAndEffectsTogetherNeitherClipNorFallSilent) {
  constexpr float kGameMusicVolume = 0.5f, kLoopVolume = 0.7f;
  const testing_support::TempFolder folder("sound-mix");
  const fs::path file = folder.path() / "mix.raw";
  // Kept outside the scope because the raw recording has no header to tell them once the game is
  // gone.
  int channels = 0, rate = 0;
  {
    // Both variables must be set before the device opens, and being declared before the game they
    // outlast it.
    EnvOverride driver("SDL_AUDIODRIVER", "disk");
    EnvOverride output("SDL_DISKAUDIOFILE", file.string());
    Game game;
    engine::Audio& audio = game.engine.audio();
    ASSERT_TRUE(audio.Open());
    channels = audio.deviceSpec()->channels;
    rate = audio.deviceSpec()->sampleRate;
    for (const SoundInfo& sound : Sounds()) audio.AddClip(SoundPath(sound.name), Made(sound.name));
    const auto play = [&](std::string_view name, bool loop = false, float volume = 1) {
      audio.Start(audio.Clip(SoundPath(name)), loop, volume);
    };
    audio.SetMusicVolume(kGameMusicVolume);
    audio.PlayMusic(audio.Clip(SoundPath(kMusic)));
    play("Drive", true, kLoopVolume);
    // Effects start 250 ms apart, so longer ones overlap. With the final second this lasts about
    // 2.5 s, and no frames run meanwhile: the mixing must go on without them.
    for (std::string_view effect : {"coinGet", "click", "cost", "CoinReward", "Door", "UnlockC"}) {
      play(effect);
      std::this_thread::sleep_for(250ms);
    }
    std::this_thread::sleep_for(1s);
  }
  // Read only after the game has closed the device, when the recording is complete.
  std::ifstream stream(file, std::ios::binary);
  std::vector<int16_t> recorded(fs::file_size(file) / sizeof(int16_t));
  stream.read(reinterpret_cast<char*>(recorded.data()), static_cast<std::streamsize>(recorded.size() * 2));
  // Rate times channels is one second of interleaved samples, 96,000 for stereo at 48,000 Hz.
  ASSERT_GT(recorded.size(), static_cast<size_t>(rate * channels)) << "less than a second was recorded";

  for (int channel = 0; channel < channels; ++channel) {
    const auto heard = Channel(recorded, channels, channel);
    EXPECT_LE(PeakDb(heard), kCeilingDb) << "the mix clips";
    EXPECT_GE(RmsDb(heard), -35) << "the mix is all but silent";
    // Shorter blocks than the default suit a recording of a few seconds; at 48,000 Hz the bins are
    // still under 6 Hz wide.
    const Spectrum spectrum(heard, rate, 8192);
    EXPECT_GE(spectrum.Share(40, 200), 0.08) << "no bass";
    EXPECT_GE(spectrum.Share(450, 1400), 0.2) << "no tune";
    EXPECT_GE(spectrum.Share(1400, 5000), 0.03) << "no sparkle from the coins";
    EXPECT_LE(spectrum.Share(8000, 24000), 0.01) << "harsh highs";
  }
}

}  // namespace
}  // namespace content::sound
