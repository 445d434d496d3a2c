#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {

namespace {
Audio& Mixer() { return Engine::Current().audio(); }
}  // namespace

AudioSource::AudioSource(const AudioSource& other)
    : Component(other), clip(other.clip), loop(other.loop), volume_(other.volume_), mute_(other.mute_) {}

void AudioSource::Play() {
  Mixer().Stop(voice_);
  if (isActiveAndEnabled()) voice_ = Mixer().Start(clip, loop, heard());
}

void AudioSource::Stop() { Mixer().Stop(voice_); }

void AudioSource::Pause() { Mixer().Pause(voice_, true); }

void AudioSource::UnPause() { Mixer().Pause(voice_, false); }

bool AudioSource::isPlaying() const { return Mixer().IsPlaying(voice_); }

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale) {
  if (isActiveAndEnabled()) Mixer().Start(oneShot, false, heard() * std::max(volumeScale, 0.0f));
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  Mixer().SetVolume(voice_, heard());
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  Mixer().SetVolume(voice_, heard());
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
