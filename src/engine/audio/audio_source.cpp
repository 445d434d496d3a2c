/*
 * Plays one clip at a time through the engine's Audio, keeping only a voice that Audio checks
 * against the channel's current sound.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {

namespace {
Audio& Mixer() { return Engine::Current().audio(); }
}  // namespace

// voice_ stays at its default, whose id 0 owns no channel, so stopping the copy cannot silence the
// original.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other), clip(other.clip), loop(other.loop), volume_(other.volume_) {}

void AudioSource::Play() {
  Mixer().Stop(voice_);
  if (isActiveAndEnabled()) voice_ = Mixer().Start(clip, loop, volume_);
}

void AudioSource::Stop() { Mixer().Stop(voice_); }

bool AudioSource::isPlaying() const { return Mixer().IsPlaying(voice_); }

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  Mixer().SetVolume(voice_, volume_);
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
