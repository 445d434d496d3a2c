// A sound as samples in memory: 16-bit PCM, mono or interleaved stereo, at any rate. Content makes clips in code
// and registers them by path (Audio::AddClip); the mixer converts each to the device's format on first play.
// A clip must not change once it has been played.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

struct AudioClip {
  int sampleRate = 44100;
  int channels = 1;              // 1 or 2
  std::vector<int16_t> samples;  // frames of `channels` samples each

  [[nodiscard]] double seconds() const {
    return channels > 0 && sampleRate > 0 ? static_cast<double>(samples.size()) / channels / sampleRate : 0;
  }
};

}  // namespace engine
