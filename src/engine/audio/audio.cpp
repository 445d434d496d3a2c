#include "engine/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace engine {

namespace {

constexpr int kSampleRate = 48000;
constexpr int kOutputChannels = 2;
constexpr int kBufferFrames = 1024;  // about 21 ms: short enough for a button's click
constexpr int kMixerChannels = 32;
constexpr int kMusicChannel = 0;  // reserved, so effects never take it

int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

int Milliseconds(float seconds) { return std::max(0, static_cast<int>(std::lround(seconds * 1000))); }

}  // namespace

// A clip in the device's format. The chunk points into `bytes`, or into the clip's own samples when they need no
// converting; it owns neither.
struct Audio::Converted {
  Converted() = default;
  Converted(const Converted&) = delete;
  ~Converted() {
    if (chunk) Mix_FreeChunk(chunk);
  }
  std::shared_ptr<const AudioClip> clip;  // keeps the clip, and so its address, for as long as it is cached
  std::vector<uint8_t> bytes;
  Mix_Chunk* chunk = nullptr;  // null when the clip could not be converted
};

Audio::Audio(Engine& engine) : engine_(&engine) {
  if (engine.platform()) Open();
}

Audio::~Audio() { Close(); }

bool Audio::Open() {
  if (isOpen()) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine_->log().Info("No sound device ({}); the game runs silent", SDL_GetError());
    return false;
  }
  if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, kOutputChannels, kBufferFrames) != 0) {
    engine_->log().Info("No sound device ({}); the game runs silent", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // The mixer marks a paused channel with the tick count, so a pause in SDL's first millisecond would not hold.
  while (SDL_GetTicks64() == 0) SDL_Delay(1);
  DeviceSpec found;
  Mix_QuerySpec(&found.sampleRate, &format_, &found.channels);
  deviceSpec_ = found;
  channels_.assign(static_cast<size_t>(Mix_AllocateChannels(kMixerChannels)), Channel{});
  Mix_ReserveChannels(kMusicChannel + 1);
  if (allPaused_) Mix_Pause(-1);
  return true;
}

void Audio::Close() {
  if (!isOpen()) return;
  Mix_HaltChannel(-1);
  converted_.clear();  // no channel plays a chunk any more
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  deviceSpec_.reset();
  channels_.clear();
  music_ = {};
}

void Audio::AddClip(std::string path, AudioClip clip) {
  engine_->resources().Add<const AudioClip>(std::move(path), std::make_shared<const AudioClip>(std::move(clip)));
}

std::shared_ptr<const AudioClip> Audio::Clip(std::string_view path) const {
  return engine_->resources().Get<const AudioClip>(path);
}

Audio::Converted* Audio::Convert(const std::shared_ptr<const AudioClip>& clip) {
  if (!deviceSpec_ || !clip) return nullptr;
  if (auto found = converted_.find(clip.get()); found != converted_.end()) return found->second.get();
  auto converted = std::make_unique<Converted>();
  converted->clip = clip;
  const bool valid = (clip->channels == 1 || clip->channels == 2) && clip->sampleRate > 0 && !clip->samples.empty();
  SDL_AudioCVT cvt;
  if (valid && SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<uint8_t>(clip->channels), clip->sampleRate, format_,
                                 static_cast<uint8_t>(deviceSpec_->channels), deviceSpec_->sampleRate) >= 0) {
    const size_t size = clip->samples.size() * sizeof(int16_t);
    if (!cvt.needed) {
      // Already in the device's format (the music is made so): the mixer plays the clip's own samples, which it
      // only reads, rather than a copy as large as the clip.
      auto* samples = reinterpret_cast<uint8_t*>(const_cast<int16_t*>(clip->samples.data()));
      converted->chunk = Mix_QuickLoad_RAW(samples, static_cast<uint32_t>(size));
    } else {
      converted->bytes.resize(size * static_cast<size_t>(cvt.len_mult));
      std::memcpy(converted->bytes.data(), clip->samples.data(), size);
      cvt.buf = converted->bytes.data();
      cvt.len = static_cast<int>(size);
      if (SDL_ConvertAudio(&cvt) == 0) {
        converted->bytes.resize(static_cast<size_t>(cvt.len_cvt));
        // The conversion needs room for several times the clip, but only the result is kept.
        converted->bytes.shrink_to_fit();
        converted->chunk = Mix_QuickLoad_RAW(converted->bytes.data(), static_cast<uint32_t>(converted->bytes.size()));
      }
    }
  }
  if (!converted->chunk) {
    engine_->log().Warning("A clip of {} channels at {} Hz cannot be played", clip->channels, clip->sampleRate);
  }
  return converted_.emplace(clip.get(), std::move(converted)).first->second.get();
}

Audio::Voice Audio::Start(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) {
  if (!isOpen()) return {};
  for (int channel = kMusicChannel + 1; channel < static_cast<int>(channels_.size()); ++channel) {
    if (!Mix_Playing(channel)) return Begin(channel, clip, loop, volume, 0);
  }
  return {};  // every channel is busy: the sound is dropped, as a phone's mixer would
}

// The volume is set before the sound starts, so that not one buffer plays at the channel's previous volume.
Audio::Voice Audio::Begin(int channel, const std::shared_ptr<const AudioClip>& clip, bool loop, float volume,
                          float fadeSeconds) {
  Converted* converted = Convert(clip);
  if (!converted || !converted->chunk) return {};
  Mix_Volume(channel, MixVolume(volume));
  const int loops = loop ? -1 : 0;
  const int started = fadeSeconds > 0 ? Mix_FadeInChannel(channel, converted->chunk, loops, Milliseconds(fadeSeconds))
                                      : Mix_PlayChannel(channel, converted->chunk, loops);
  if (started < 0) return {};
  if (allPaused_) Mix_Pause(channel);
  channels_[static_cast<size_t>(channel)] = Channel{nextId_};
  return Voice{channel, nextId_++};
}

bool Audio::Owns(const Voice& voice) const {
  return voice.id != 0 && voice.channel >= 0 && voice.channel < static_cast<int>(channels_.size()) &&
         channels_[static_cast<size_t>(voice.channel)].id == voice.id;
}

void Audio::Stop(Voice& voice) {
  if (Owns(voice)) {
    Mix_HaltChannel(voice.channel);
    channels_[static_cast<size_t>(voice.channel)] = Channel{};
  }
  voice = {};
}

void Audio::SetVolume(const Voice& voice, float volume) {
  if (Owns(voice)) Mix_Volume(voice.channel, MixVolume(volume));
}

bool Audio::IsPlaying(const Voice& voice) const { return Owns(voice) && Mix_Playing(voice.channel); }

int Audio::activeVoices() const {
  int active = 0;
  for (int channel = kMusicChannel + 1; channel < static_cast<int>(channels_.size()); ++channel) {
    if (Mix_Playing(channel)) ++active;
  }
  return active;
}

void Audio::PauseAll(bool paused) {
  if (allPaused_ == paused) return;
  allPaused_ = paused;
  if (!isOpen()) return;
  if (paused) {
    Mix_Pause(-1);
  } else {
    Mix_Resume(-1);
  }
}

void Audio::PlayMusic(const std::shared_ptr<const AudioClip>& clip, float fadeSeconds) {
  if (!isOpen()) return;
  Stop(music_);
  music_ = Begin(kMusicChannel, clip, true, musicVolume_, fadeSeconds);
}

void Audio::StopMusic(float fadeSeconds) {
  if (!Owns(music_)) return;
  // The mixer ignores a fade-out of a silent channel, which would then play on for good.
  if (fadeSeconds > 0 && Mix_Volume(kMusicChannel, -1) > 0) {
    Mix_FadeOutChannel(kMusicChannel, Milliseconds(fadeSeconds));
  } else {
    Stop(music_);
  }
}

void Audio::SetMusicVolume(float volume) {
  musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
  SetVolume(music_, musicVolume_);
}

void Audio::Step() {}

}  // namespace engine
