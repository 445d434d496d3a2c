#include "content/sound/sounds.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "content/sound/effects.h"
#include "content/sound/music.h"
#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/platform/platform.h"

namespace content::sound {

namespace {

// Every sound is brought to one loudness as heard (see Loudness), so that none stands out of the mix; peaks are
// rounded off well below full scale, so that several sounds at once still leave the mixer room.
constexpr float kLoudness = -20;        // dB below full scale
constexpr float kMusicLevel = 1;        // dB over the effects: the game plays the music at half volume anyway
constexpr float kLimitKnee = 0.5f;      // -6 dB
constexpr float kLimitCeiling = 0.84f;  // -1.5 dB
constexpr float kSoftenHz = 9000;       // nothing sharp above this, even from the brightest coin
constexpr float kTailFloor = 0.0005f;   // -66 dB: a one-shot ends where its tail falls below this
constexpr float kEndFade = 0.005f;      // seconds: a one-shot ends on silence, never mid-wave
constexpr float kFilterMemory = 0.1f;   // seconds, far longer than the softening filter remembers

void Soften(Samples& samples, bool loops) {
  Filter filter(kSoftenHz);
  const auto soften = [&](float x) { return filter.LowPass(x); };
  if (loops) {
    ProcessLooped(samples, soften, Frames(kFilterMemory));
  } else {
    ProcessOnce(samples, soften);
  }
}

void TrimTail(Samples& samples) {
  const auto last = std::find_if(samples.rbegin(), samples.rend(), [](float x) { return std::abs(x) > kTailFloor; });
  samples.resize(static_cast<size_t>(samples.rend() - last));
  const size_t fade = std::min(samples.size(), Frames(kEndFade));
  for (size_t i = 0; i < fade; ++i) samples[samples.size() - 1 - i] *= static_cast<float>(i) / fade;
}

void Level(std::vector<Samples*> channels, float decibels) {
  const float loudness = Loudness({channels.begin(), channels.end()});
  for (Samples* channel : channels) {
    Scale(*channel, Gain(kLoudness + decibels - loudness));
    SoftLimit(*channel, kLimitKnee, kLimitCeiling);
  }
}

engine::AudioClip FinishEffect(const Effect& effect) {
  Samples samples = effect.make();
  Soften(samples, effect.loops);
  Level({&samples}, effect.levelDb);
  if (!effect.loops) TrimTail(samples);
  return ToClip(samples);
}

std::optional<engine::AudioClip> FinishMusic(const std::stop_token& stop) {
  std::optional<Stereo> music = MakeMusic(stop);
  if (!music) return std::nullopt;
  Soften(music->left, true);
  Soften(music->right, true);
  Level({&music->left, &music->right}, kMusicLevel);
  engine::AudioClip clip = ToClip(std::move(music->left), std::move(music->right));
  // The two working sides, among the largest buffers the game frees, may otherwise stay resident for good.
  engine::ReleaseFreeMemory();
  return clip;
}

std::vector<SoundInfo> ListSounds() {
  std::vector<SoundInfo> sounds;
  for (const Effect& effect : Effects()) sounds.push_back({effect.name, effect.loops});
  sounds.push_back({kMusic, true});
  return sounds;
}

// Makes every sound on a thread of its own and hands each over as it is done. Dropping it stops the work at the
// next sound (or part of the music) and waits for the thread.
class Maker {
 public:
  struct Made {
    std::string_view name;
    engine::AudioClip clip;
  };

  Maker() : thread_([this](const std::stop_token& stop) { Run(stop); }) {}
  Maker(const Maker&) = delete;

  // Cheap when nothing new is done: one atomic read.
  [[nodiscard]] bool hasNew() const { return made_.load(std::memory_order_acquire) > taken_; }
  [[nodiscard]] bool finished() const { return finished_.load(std::memory_order_acquire) && !hasNew(); }

  std::vector<Made> Take() {
    std::vector<Made> taken;
    const std::lock_guard lock(mutex_);
    taken.swap(ready_);
    taken_ += taken.size();
    return taken;
  }

  // What went wrong on the thread, if anything; read once it has finished.
  [[nodiscard]] const std::string& error() const { return error_; }

 private:
  void Run(const std::stop_token& stop) {
    try {
      for (const SoundInfo& sound : Sounds()) {
        std::optional<engine::AudioClip> clip = MakeSound(sound.name, stop);
        if (!clip) break;
        const std::lock_guard lock(mutex_);
        ready_.push_back({sound.name, std::move(*clip)});
        made_.fetch_add(1, std::memory_order_release);
      }
    } catch (const std::exception& failure) {
      error_ = failure.what();
    }
    finished_.store(true, std::memory_order_release);
  }

  std::mutex mutex_;
  std::vector<Made> ready_;
  std::atomic<size_t> made_ = 0;
  size_t taken_ = 0;  // main thread only
  std::atomic<bool> finished_ = false;
  std::string error_;
  std::jthread thread_;  // last: it stops and joins before anything it uses goes
};

// Registers what the maker has done, on the main thread, and goes once everything is in.
class SoundLoader : public engine::Component {
 public:
  SoundLoader(std::shared_ptr<Maker> maker, SoundReady onReady)
      : maker_(std::move(maker)), onReady_(std::move(onReady)) {}

  void Update() override {
    if (maker_->hasNew()) Register();
    if (!maker_->finished()) return;
    if (!maker_->error().empty()) {
      engine::Engine::Current().log().Error("The game's sounds could not all be made: {}", maker_->error());
    }
    object().Destroy();
  }

 private:
  void Register() {
    engine::Audio& audio = engine::Engine::Current().audio();
    for (auto& [name, clip] : maker_->Take()) {
      const std::string path = SoundPath(name);
      audio.AddClip(path, std::move(clip));
      if (onReady_) onReady_(path);
    }
  }

  std::shared_ptr<Maker> maker_;
  SoundReady onReady_;
};

}  // namespace

std::span<const SoundInfo> Sounds() {
  static const std::vector<SoundInfo> sounds = ListSounds();
  return sounds;
}

std::string SoundPath(std::string_view name) { return "Sound/" + std::string(name); }

std::optional<engine::AudioClip> MakeSound(std::string_view name, const std::stop_token& stop) {
  if (name == kMusic) return FinishMusic(stop);
  const auto effects = Effects();
  const auto effect = std::ranges::find(effects, name, &Effect::name);
  if (effect == effects.end() || stop.stop_requested()) return std::nullopt;
  return FinishEffect(*effect);
}

void RegisterSounds(engine::Engine& engine, SoundReady onReady) {
  engine::Object& holder = engine.scene().Create("Sounds");
  engine.scene().KeepOnClear(holder);
  holder.Add<SoundLoader>(std::make_shared<Maker>(), std::move(onReady));
}

}  // namespace content::sound
