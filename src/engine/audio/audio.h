// Sound on the platform's sound device, through SDL2_mixer: effects on mixer channels (see AudioSource) and one
// music track on a channel of its own. Without a device the engine is silent: everything may still be called,
// nothing plays, and nothing reads as playing.
//
// The mix can be recorded for tests and tools with SDL's disk driver: run with SDL_AUDIODRIVER=disk and
// SDL_DISKAUDIOFILE=FILE, and FILE receives the mix as it is played, in real time, as raw interleaved samples in
// the format that deviceSpec() reports (signed 16-bit, native byte order).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

class Engine;

class Audio {
 public:
  struct DeviceSpec {
    int sampleRate = 0;
    int channels = 0;
  };

  // One sound started on a mixer channel. The mixer hands the channel on once the sound ends, so a voice is
  // checked against the channel's current sound before anything is done to it.
  struct Voice {
    int channel = -1;
    uint64_t id = 0;
  };

  explicit Audio(Engine& engine);
  ~Audio();
  Audio(const Audio&) = delete;

  // Opens the sound device; the engine does so itself when it has a platform. Without a device, logs one info
  // line and stays silent; false then.
  bool Open();
  void Close();
  [[nodiscard]] bool isOpen() const { return deviceSpec_.has_value(); }
  [[nodiscard]] std::optional<DeviceSpec> deviceSpec() const { return deviceSpec_; }

  // Clips by resource path ("Sound/click").
  void AddClip(std::string path, AudioClip clip);
  [[nodiscard]] std::shared_ptr<const AudioClip> Clip(std::string_view path) const;

  // Pauses every sound while the game is paused or without focus.
  void PauseAll(bool paused);

  // The music: one looping clip; a new track replaces the old one.
  void PlayMusic(const std::shared_ptr<const AudioClip>& clip, float fadeSeconds = 0);
  void StopMusic(float fadeSeconds = 0);
  void SetMusicVolume(float volume);
  [[nodiscard]] float musicVolume() const { return musicVolume_; }
  [[nodiscard]] bool musicPlaying() const { return IsPlaying(music_); }

  // Effect channels now sounding (paused ones included), music aside.
  [[nodiscard]] int activeVoices() const;

  // Voices, for AudioSource. `loop` repeats until stopped. Volumes are clamped to 0..1.
  Voice Start(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume);
  void Stop(Voice& voice);
  void SetVolume(const Voice& voice, float volume);
  [[nodiscard]] bool IsPlaying(const Voice& voice) const;

  void Step();

 private:
  struct Converted;
  struct Channel {
    uint64_t id = 0;  // the sound on it now
  };

  [[nodiscard]] Converted* Convert(const std::shared_ptr<const AudioClip>& clip);
  Voice Begin(int channel, const std::shared_ptr<const AudioClip>& clip, bool loop, float volume, float fadeSeconds);
  [[nodiscard]] bool Owns(const Voice& voice) const;

  Engine* engine_;
  std::optional<DeviceSpec> deviceSpec_;
  uint16_t format_ = 0;
  std::vector<Channel> channels_;
  std::unordered_map<const AudioClip*, std::unique_ptr<Converted>> converted_;
  uint64_t nextId_ = 1;
  bool allPaused_ = false;
  Voice music_;
  float musicVolume_ = 1;
};

}  // namespace engine
