/*
 * Turns numbers into sound one sample at a time, then mixes, measures and finishes whole buffers.
 * Noise, oscillators, filters, echo and room carry state from one call to the next, so each
 * instance serves one stream and is called once per frame, in order. Envelopes are pure functions
 * of time and may be asked in any order. Finished buffers are mixed as floats, which may pass full
 * scale until SoftLimit or the clamp in ToClip bounds them.
 */
#include "content/sound/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace content::sound {

namespace {

constexpr float kSilentDb = -120;
constexpr float kSixtyDb = 6.9078f;  // ln(1000): an amplitude falls by 60 dB over e^-this
// Kept under half the rate, where the tangent in Filter::Set would run off to infinity.
constexpr float kHighestCutoff = 0.45f * kRate;
constexpr float kLowestCutoff = 10;

// The room's lines, in frames at 44.1 kHz, as tuned by ear for a small bright room; scaled to our rate.
constexpr std::array<int, 8> kCombFrames{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> kAllPassFrames{556, 441, 341, 225};
constexpr int kSideSpread = 23;
constexpr float kTunedRate = 44100;
constexpr float kRoomInput = 0.015f;  // the combs' sum is loud; this brings the room back to the input's level
constexpr float kAllPassFeedback = 0.5f;

// The ear hears little below about 100 Hz; the loudness meter discounts it the same way.
constexpr float kLoudnessHighPass = 100;
constexpr float kLoudnessWindow = 0.1f;
constexpr float kLoudnessHop = 0.01f;

}  // namespace

// Negative times count as zero, since a negative value has no place in size_t; 0.1 s gives 4800
// frames.
size_t Frames(float seconds) { return static_cast<size_t>(std::lround(std::max(0.0f, seconds) * kRate)); }
float Seconds(size_t frame) { return static_cast<float>(frame) / kRate; }
float NoteHz(float note) { return 440.0f * std::exp2((note - 69) / 12); }
float Gain(float decibels) { return std::pow(10.0f, decibels / 20); }

// The 1 keeps seed 0 from giving state 0, which the xorshift in Next could never leave.
Noise::Noise(uint32_t seed) : state_(seed * 2654435761u + 1) {}

float Noise::Next() {
  // xorshift32: fast, and the same on every machine
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // Maps the 32-bit state onto the range: 0 would give -1, and 2^31 gives 0.
  return static_cast<float>(state_) / 2147483648.0f - 1;
}

float Noise::Uniform(float low, float high) { return low + (high - low) * (Next() + 1) / 2; }

// Reads the wave at the phase before this step, so the first call sounds the starting phase.
// Modulation shifts a local copy only and never builds up in the pitch.
float Oscillator::Next(float hz, float modulation) {
  constexpr float kSoftness = 2.5f;  // how square the soft wave is; its edges stay round
  float phase = phase_;
  if (modulation != 0) {
    phase += modulation / kTwoPi;
    // floor also brings a negative phase back into range: -0.25 becomes 0.75.
    phase -= std::floor(phase);
  }
  phase_ += hz / kRate;
  if (phase_ >= 1) phase_ -= std::floor(phase_);
  switch (wave_) {
    case Wave::Sine:
      return std::sin(kTwoPi * phase);
    case Wave::Triangle:
      // Starts at its trough: phase 0 gives -1, 0.25 gives 0 and 0.5 gives 1.
      return 1 - 4 * std::abs(phase - 0.5f);
    case Wave::Soft:
      // Dividing by the tanh of the softness brings the peaks back to 1.
      return std::tanh(kSoftness * std::sin(kTwoPi * phase)) / std::tanh(kSoftness);
  }
  return 0;
}

float Adsr::At(float t, float held) const {
  const auto level = [this](float at) {
    // Strict comparisons mean that a zero attack or decay skips its branch and never divides by
    // zero.
    if (at < attack) return at / attack;
    if (at < attack + decay) return 1 - (1 - sustain) * (at - attack) / decay;
    return sustain;
  };
  if (t < 0) return 0;
  if (t <= held) return level(t);
  const float left = 1 - std::min(1.0f, (t - held) / release);
  // The release starts from the level reached at `held`, so a note let go during its attack does
  // not jump. With an attack of 0.1 and `held` 0.05 it falls from 0.5, and halfway through the
  // release it is at a quarter of that.
  return level(held) * left * left;
}

float Hit(float t, float attack, float decay) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  // The fall is timed from the end of the attack, so -60 dB comes at attack + decay.
  return std::exp(-kSixtyDb * (t - attack) / decay);
}

// Changes the coefficients and leaves the memory (s1_, s2_) alone, which lets the cutoff move
// mid-sound without a restart. `q` must be above zero.
void Filter::Set(float hz, float q) {
  const float g = std::tan(kPi * std::clamp(hz, kLowestCutoff, kHighestCutoff) / kRate);
  k_ = 1 / q;
  a1_ = 1 / (1 + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

// Each call advances the filter by one sample, so a caller that wants two bands of the same input
// must take them from one Out; calling LowPass and then HighPass would step it twice.
Filter::Out Filter::Process(float x) {
  const float v3 = x - s2_;
  const float v1 = a1_ * s1_ + a2_ * v3;
  const float v2 = s2_ + a2_ * s1_ + a3_ * v3;
  s1_ = 2 * v1 - s1_;
  s2_ = 2 * v2 - s2_;
  return {v2, k_ * v1, x - k_ * v1 - v2};
}

// The share of the remaining distance covered in each sample: about 0.12 at 1000 Hz.
OnePole::OnePole(float hz) : coefficient_(1 - std::exp(-kTwoPi * hz / kRate)) {}

void LowPass(Samples& samples, float hz, float q) {
  Filter filter(hz, q);
  ProcessOnce(samples, [&](float x) { return filter.LowPass(x); });
}

Echo::Echo(float seconds, float feedback, float damping)
    : line_(std::max<size_t>(1, Frames(seconds))), feedback_(feedback), soften_(damping) {}

// The slot is read before it is overwritten, so a sample returns line_.size() calls later. Every
// trip round the line passes the low-pass and the feedback again, so repeats grow duller, and they
// die away only while the feedback stays below 1.
float Echo::Process(float x) {
  const float echo = line_[at_];
  line_[at_] = x + soften_.LowPass(echo) * feedback_;
  if (++at_ == line_.size()) at_ = 0;
  return echo;
}

// Sizes 0 to 1 give a comb feedback of 0.7 to 0.98; at 1 or more the tail would not die away.
Room::Room(float size, float damping, int side) : feedback_(0.7f + 0.28f * size), damping_(damping) {
  const auto line = [side](int frames) {
    // Side 1 lengthens every line, so the two ears get different echoes: the first comb has 1214
    // frames for side 0 and 1239 for side 1.
    const auto scaled = static_cast<size_t>((frames + side * kSideSpread) * (kRate / kTunedRate));
    return Line{std::vector<float>(scaled, 0.0f)};
  };
  for (int frames : kCombFrames) combs_.push_back(line(frames));
  for (int frames : kAllPassFrames) allPasses_.push_back(line(frames));
}

float Room::Process(float x) {
  const float input = x * kRoomInput;
  float sum = 0;
  for (Line& comb : combs_) {
    const float out = comb.samples[comb.at];
    // A one-pole low-pass inside the loop: more damping makes the highs fade sooner than the lows,
    // and 0 leaves the repeats as they are.
    comb.store = out * (1 - damping_) + comb.store * damping_;
    comb.samples[comb.at] = input + comb.store * feedback_;
    if (++comb.at == comb.samples.size()) comb.at = 0;
    sum += out;
  }
  for (Line& pass : allPasses_) {
    const float delayed = pass.samples[pass.at];
    pass.samples[pass.at] = sum + delayed * kAllPassFeedback;
    if (++pass.at == pass.samples.size()) pass.at = 0;
    // Must follow the write above, which needs the sum as it came in.
    sum = delayed - sum;
  }
  return sum;
}

void MixInto(Samples& into, const Samples& from, size_t at, float gain) {
  if (into.size() < at + from.size()) into.resize(at + from.size(), 0.0f);
  for (size_t i = 0; i < from.size(); ++i) into[at + i] += from[i] * gain;
}

void MixWrapped(Samples& loop, const Samples& from, size_t at, float gain) {
  if (loop.empty()) return;
  // With a loop of 10 frames, 5 samples placed at 8 land on 8, 9, 0, 1 and 2. A piece longer than
  // the loop goes round as often as it needs.
  size_t to = at % loop.size();
  for (float sample : from) {
    loop[to] += sample * gain;
    if (++to == loop.size()) to = 0;
  }
}

// Every channel must be at least as long as the first, whose length sets the range read.
float Loudness(const std::vector<const Samples*>& channels) {
  if (channels.empty()) return kSilentDb;
  const size_t length = channels.front()->size();
  // A sound shorter than the window is measured whole.
  const size_t window = std::min(length, Frames(kLoudnessWindow));
  if (window == 0) return kSilentDb;
  const size_t hop = std::max<size_t>(1, Frames(kLoudnessHop));
  // The running sum of the weighted squares, kept only where a window starts and ends: every window costs two
  // reads, and a piece of music needs no second copy of itself in doubles.
  const size_t windows = (length - window) / hop + 1;
  // One second has 48000 frames, so windows of 4800 every 480 make 91. Channels add into the same
  // slots.
  std::vector<double> atStart(windows, 0.0), atEnd(windows, 0.0);
  for (const Samples* channel : channels) {
    Filter weight(kLoudnessHighPass);
    double sum = 0;  // of the frames before `i`
    for (size_t i = 0;; ++i) {
      if (i % hop == 0 && i / hop < windows) atStart[i / hop] += sum;
      if (i >= window && (i - window) % hop == 0 && (i - window) / hop < windows) atEnd[(i - window) / hop] += sum;
      // Tested after the sums are stored, because the last window may end exactly at `length`.
      if (i == length) break;
      const float heard = weight.HighPass((*channel)[i]);
      sum += static_cast<double>(heard) * heard;
    }
  }
  double loudest = 0;
  for (size_t at = 0; at < windows; ++at) loudest = std::max(loudest, atEnd[at] - atStart[at]);
  // Dividing by the channel count makes two equal sides measure the same as one.
  const double meanSquare = loudest / static_cast<double>(window * channels.size());
  return meanSquare > 0 ? static_cast<float>(10 * std::log10(meanSquare)) : kSilentDb;
}

float Peak(const Samples& samples) {
  float peak = 0;
  for (float sample : samples) peak = std::max(peak, std::abs(sample));
  return peak;
}

float Rms(const Samples& samples) {
  double sum = 0;
  for (float sample : samples) sum += static_cast<double>(sample) * sample;
  return samples.empty() ? 0 : static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

void Scale(Samples& samples, float gain) {
  for (float& sample : samples) sample *= gain;
}

void SoftLimit(Samples& samples, float knee, float ceiling) {
  const float room = ceiling - knee;
  for (float& sample : samples) {
    const float size = std::abs(sample);
    // The curve meets the straight part at the knee with the same slope, so there is no corner.
    // With knee 0.8 and ceiling 1, a sample of 1.2 becomes about 0.993. The ceiling must lie above
    // the knee.
    if (size > knee) sample = std::copysign(knee + room * std::tanh((size - knee) / room), sample);
  }
}

namespace {

int16_t ToPcm(float sample) {
  constexpr float kFullScale = 32767;
  // Clamped before the cast, since a value beyond int16_t would not survive it.
  return static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * kFullScale));
}

}  // namespace

engine::AudioClip ToClip(const Samples& mono) {
  engine::AudioClip clip{kRate, 1, {}};
  clip.samples.reserve(mono.size());
  for (float sample : mono) clip.samples.push_back(ToPcm(sample));
  return clip;
}

// The longer side is cut to the shorter, and both come back empty.
engine::AudioClip ToClip(Samples&& left, Samples&& right) {
  static_assert(sizeof(float) == 2 * sizeof(int16_t), "a frame of the clip fills one sample of a side");
  const size_t frames = std::min(left.size(), right.size());
  // Each frame is packed into the left side's own storage as it is read, so the clip never stands beside both.
  for (size_t i = 0; i < frames; ++i) {
    // Both sides are converted before the copy overwrites left[i].
    const std::array<int16_t, 2> frame{ToPcm(left[i]), ToPcm(right[i])};
    std::memcpy(&left[i], frame.data(), sizeof frame);
  }
  // Swapping with an empty vector gives the memory back, which clear() need not do, and here it
  // happens before the clip is allocated.
  Samples().swap(right);
  engine::AudioClip clip{kRate, 2, std::vector<int16_t>(frames * 2)};
  std::memcpy(clip.samples.data(), left.data(), frames * sizeof(float));
  Samples().swap(left);
  return clip;
}

}  // namespace content::sound
