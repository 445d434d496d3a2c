// A sound player on a scene object, for effects: one clip at a time, looping or not, with its own volume and
// mute, plus one-shots that overlap it. Its sound stops when the component is disabled or destroyed, and a copy
// of a source starts silent.
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/component.h"

namespace engine {

class AudioSource : public Component {
 public:
  AudioSource() = default;
  AudioSource(const AudioSource& other);

  // Read when Play starts the clip.
  std::shared_ptr<const AudioClip> clip;
  bool loop = false;

  // From the start of `clip`, replacing what this source played before.
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // False once the clip has ended, when stopped or paused, and without a sound device.
  [[nodiscard]] bool isPlaying() const;
  // Plays `oneShot` once beside the main clip, at this source's volume times `volumeScale`.
  void PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale = 1);

  // Clamped to 0..1; applies at once to the sound now playing.
  void SetVolume(float volume);
  [[nodiscard]] float volume() const { return volume_; }
  void SetMute(bool mute);
  [[nodiscard]] bool mute() const { return mute_; }

  void OnDisable() override;

 private:
  [[nodiscard]] float heard() const { return mute_ ? 0 : volume_; }

  float volume_ = 1;
  bool mute_ = false;
  Audio::Voice voice_;
};

}  // namespace engine
