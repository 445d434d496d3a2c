// Measures of recorded sound for the tests, written apart from the synthesiser so that they check it rather
// than repeat it.
#pragma once

#include <complex>
#include <cstdint>
#include <span>
#include <vector>

namespace content::sound::measure {

// One channel of interleaved int16 frames, as floats in -1..1.
std::vector<float> Channel(std::span<const int16_t> samples, int channels, int channel);

float PeakDb(std::span<const float> samples);
float RmsDb(std::span<const float> samples);
// The loudest stretch of `window` seconds at `rate`, as RMS in dB.
float LoudestDb(std::span<const float> samples, int rate, float window);

// Average power spectrum of Hann-windowed blocks of `size` (a power of two) across the whole signal.
class Spectrum {
 public:
  Spectrum(std::span<const float> samples, int rate, size_t size = 16384);
  // The share of all power that lies between the two frequencies.
  [[nodiscard]] double Share(double fromHz, double toHz) const;

 private:
  std::vector<double> power_;
  double binHz_;
};

}  // namespace content::sound::measure
