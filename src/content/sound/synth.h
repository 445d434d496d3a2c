// The kit the game's sounds are made with: oscillators, envelopes, filters, noise, echo and room, and the
// mixing and finishing of a clip. Everything runs at one rate in single precision, and the same calls always
// give the same samples: noise is seeded and nothing reads a clock.
//
// Loops are made in place: an event that runs past the end of a loop is mixed into its start (MixWrapped), and
// anything with memory (a filter, a room) runs over the loop twice (ProcessLooped), so that its state at the
// join is the one it had at the end, and the loop has no click there.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <stop_token>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace content::sound {

inline constexpr int kRate = 48000;
inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kTwoPi = 2 * kPi;

using Samples = std::vector<float>;

[[nodiscard]] size_t Frames(float seconds);
[[nodiscard]] float Seconds(size_t frame);
// MIDI note number to Hz: 69 is A4 at 440 Hz; fractions are fine.
[[nodiscard]] float NoteHz(float note);
[[nodiscard]] float Gain(float decibels);

// White noise and random choices from a seed.
class Noise {
 public:
  explicit Noise(uint32_t seed);
  // -1..1.
  float Next();
  float Uniform(float low, float high);

 private:
  uint32_t state_;
};

enum class Wave {
  Sine,
  Triangle,
  Soft,  // a square with rounded edges: bright enough to carry, with no hard highs
};

// An oscillator keeps its phase, so that its pitch may change every sample without a jump. `modulation` (in
// radians) shifts the phase of this one sample: the way one oscillator colours another in FM.
class Oscillator {
 public:
  explicit Oscillator(Wave wave = Wave::Sine, float phase = 0) : wave_(wave), phase_(phase) {}
  float Next(float hz, float modulation = 0);

 private:
  Wave wave_;
  float phase_;  // in cycles, 0..1
};

// Attack, decay to the sustain level, hold until `held` seconds after the start, then release.
struct Adsr {
  float attack = 0.01f;
  float decay = 0.1f;
  float sustain = 0.7f;
  float release = 0.2f;

  [[nodiscard]] float At(float t, float held) const;
  [[nodiscard]] float Length(float held) const { return held + release; }
};

// A struck sound: a short rise, then a fall that reaches -60 dB after `decay` seconds.
[[nodiscard]] float Hit(float t, float attack, float decay);

// A two-pole filter whose cutoff may move every sample (a state-variable filter, stable at any setting).
class Filter {
 public:
  // The three add up to the input; the band is at unit gain at its centre.
  struct Out {
    float low;
    float band;
    float high;
  };
  explicit Filter(float hz = 1000, float q = 0.7071f) { Set(hz, q); }
  void Set(float hz, float q = 0.7071f);
  Out Process(float x);
  float LowPass(float x) { return Process(x).low; }
  float HighPass(float x) { return Process(x).high; }
  float BandPass(float x) { return Process(x).band; }

 private:
  float k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0;
  float s1_ = 0, s2_ = 0;
};

// The gentlest smoothing: one pole, 6 dB an octave.
class OnePole {
 public:
  explicit OnePole(float hz);
  float LowPass(float x) { return state_ += coefficient_ * (x - state_); }

 private:
  float coefficient_;
  float state_ = 0;
};

// A whole-buffer filter, for one-shot sounds.
void LowPass(Samples& samples, float hz, float q = 0.7071f);

// A single echo line with a softened repeat; returns the echo only.
class Echo {
 public:
  Echo(float seconds, float feedback, float damping);
  float Process(float x);

 private:
  std::vector<float> line_;
  size_t at_ = 0;
  float feedback_;
  OnePole soften_;
};

// A small warm room (parallel combs into all-passes); `side` 0 and 1 give the two ears of a stereo pair.
// Returns the room's sound only.
class Room {
 public:
  Room(float size, float damping, int side = 0);
  float Process(float x);

 private:
  struct Line {
    std::vector<float> samples;
    size_t at = 0;
    float store = 0;
  };
  std::vector<Line> combs_;
  std::vector<Line> allPasses_;
  float feedback_;
  float damping_;
};

// Calls `sample(t)` for every frame of `seconds`, with t in seconds from the start.
template <class Sample>
[[nodiscard]] Samples Render(float seconds, Sample&& sample) {
  Samples out(Frames(seconds));
  for (size_t i = 0; i < out.size(); ++i) out[i] = sample(Seconds(i));
  return out;
}

// Adds `from` into `into` at frame `at`, growing `into` to fit.
void MixInto(Samples& into, const Samples& from, size_t at, float gain = 1);
// Adds `from` into a loop at frame `at`; what runs past the end comes round to the start.
void MixWrapped(Samples& loop, const Samples& from, size_t at, float gain = 1);

// Runs `process` (float -> float, with state) over the loop, after a first run over its last `warmUp` frames
// (the whole loop by default) that leaves the state as the end of the loop would, and hands each result to
// `take(frame, result)`. A warm-up longer than the process remembers is as good as the whole loop.
// It gives up between blocks once `stop` is asked for (a quit must not wait for a minute of music), and says
// whether it got to the end.
template <class Process, class Take>
bool RunLooped(const Samples& loop, Process&& process, Take&& take, size_t warmUp, const std::stop_token& stop) {
  constexpr size_t kBlock = 1 << 14;
  const size_t first = loop.size() - std::min(warmUp, loop.size());
  for (size_t i = first; i < loop.size(); ++i) {
    if ((i - first) % kBlock == 0 && stop.stop_requested()) return false;
    static_cast<void>(process(loop[i]));
  }
  for (size_t i = 0; i < loop.size(); ++i) {
    if (i % kBlock == 0 && stop.stop_requested()) return false;
    take(i, process(loop[i]));
  }
  return true;
}

// The loop, processed in place.
template <class Process>
bool ProcessLooped(Samples& loop, Process&& process, size_t warmUp = SIZE_MAX, const std::stop_token& stop = {}) {
  return RunLooped(
      loop, process, [&](size_t i, float out) { loop[i] = out; }, warmUp, stop);
}

// The loop, processed, added into `into` at `gain`; the loop stays as it was, so one send feeds several
// processes without a copy of it.
template <class Process>
bool MixLooped(Samples& into, const Samples& loop, Process&& process, float gain, size_t warmUp = SIZE_MAX,
               const std::stop_token& stop = {}) {
  if (into.size() < loop.size()) into.resize(loop.size(), 0.0f);
  return RunLooped(
      loop, process, [&](size_t i, float out) { into[i] += out * gain; }, warmUp, stop);
}

template <class Process>
void ProcessOnce(Samples& samples, Process&& process) {
  for (float& sample : samples) sample = process(sample);
}

// Loudness as heard, in dB below full scale: the loudest 100 ms of the sound with its deep bass discounted, as
// the ear does. Several channels count together.
[[nodiscard]] float Loudness(const std::vector<const Samples*>& channels);
[[nodiscard]] float Peak(const Samples& samples);
[[nodiscard]] float Rms(const Samples& samples);
void Scale(Samples& samples, float gain);

// Rounds peaks off smoothly above `knee` so that nothing passes `ceiling`; quieter samples are left as they are.
void SoftLimit(Samples& samples, float knee, float ceiling);

[[nodiscard]] engine::AudioClip ToClip(const Samples& mono);
[[nodiscard]] engine::AudioClip ToClip(Samples&& left, Samples&& right);  // takes the sides' storage

}  // namespace content::sound
