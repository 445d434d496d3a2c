// A sound player on a scene object, for effects: one clip at a time, looping or not, with its own volume. Its
// sound stops when the component is disabled or destroyed, and a copy of a source starts silent.
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/component.h"

namespace engine {

class AudioSource final : public Component {
 public:
  AudioSource() = default;
  AudioSource(const AudioSource& other);

  // Read when Play starts the clip.
  std::shared_ptr<const AudioClip> clip;
  bool loop = false;

  // From the start of `clip`, replacing what this source played before.
  void Play();
  void Stop();
  // False once the clip has ended, when stopped, and without a sound device.
  [[nodiscard]] bool isPlaying() const;

  // Clamped to 0..1; applies at once to the sound now playing.
  void SetVolume(float volume);
  [[nodiscard]] float volume() const { return volume_; }

  void OnDisable() override;

 private:
  float volume_ = 1;
  Audio::Voice voice_;
};

}  // namespace engine
