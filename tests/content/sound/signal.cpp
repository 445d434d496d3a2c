/*
 * Measures 16-bit audio for sound tests: Channel turns interleaved samples into floats, from which
 * the level functions give decibels and Spectrum the share of power in a band. Silence reads as
 * -200 dB throughout.
 */
#include "signal.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace content::sound::measure {

namespace {

// Takes power, not amplitude, hence the factor 10: amplitude 0.5 is power 0.25, about -6 dB. Zero
// is caught because its logarithm is minus infinity.
float Db(double power) { return power > 0 ? static_cast<float>(10 * std::log10(power)) : -200; }

// In-place radix-2 FFT.
void Fft(std::vector<std::complex<double>>& values) {
  const size_t n = values.size();
  // Puts the values in bit-reversed order, which the passes below need; n must be a power of two.
  // For n = 8, index 1 swaps with 4 and 3 with 6, and i < j keeps a pair from being swapped back.
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(values[i], values[j]);
  }
  for (size_t length = 2; length <= n; length <<= 1) {
    const std::complex<double> step = std::polar(1.0, -2 * std::numbers::pi / static_cast<double>(length));
    for (size_t start = 0; start < n; start += length) {
      std::complex<double> turn = 1;
      for (size_t k = 0; k < length / 2; ++k) {
        const auto even = values[start + k], odd = values[start + k + length / 2] * turn;
        values[start + k] = even + odd;
        values[start + k + length / 2] = even - odd;
        turn *= step;
      }
    }
  }
}

}  // namespace

std::vector<float> Channel(std::span<const int16_t> samples, int channels, int channel) {
  std::vector<float> out;
  for (size_t i = static_cast<size_t>(channel); i < samples.size(); i += static_cast<size_t>(channels)) {
    out.push_back(samples[i] / 32768.0f);
  }
  return out;
}

float PeakDb(std::span<const float> samples) {
  float peak = 0;
  for (float sample : samples) peak = std::max(peak, std::abs(sample));
  return Db(static_cast<double>(peak) * peak);
}

float RmsDb(std::span<const float> samples) {
  double sum = 0;
  for (float sample : samples) sum += static_cast<double>(sample) * sample;
  return samples.empty() ? -200 : Db(sum / static_cast<double>(samples.size()));
}

float LoudestDb(std::span<const float> samples, int rate, float window) {
  const auto frames = std::min(samples.size(), static_cast<size_t>(window * static_cast<float>(rate)));
  float loudest = -200;
  // Windows overlap by about nine tenths; the + 1 keeps the step above zero when a window has
  // fewer than 10 frames.
  for (size_t start = 0; start + frames <= samples.size(); start += frames / 10 + 1) {
    loudest = std::max(loudest, RmsDb(samples.subspan(start, frames)));
  }
  return loudest;
}

// Sums the power of back-to-back blocks, each faded by a Hann window to limit leakage between
// bins. A tail shorter than size is dropped, so input shorter than one block leaves no power and
// Share returns 0.
Spectrum::Spectrum(std::span<const float> samples, int rate, size_t size)
    : power_(size / 2, 0.0), binHz_(static_cast<double>(rate) / static_cast<double>(size)) {
  std::vector<std::complex<double>> block(size);
  for (size_t start = 0; start + size <= samples.size(); start += size) {
    for (size_t i = 0; i < size; ++i) {
      const double hann =
          0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(size));
      block[i] = samples[start + i] * hann;
    }
    Fft(block);
    for (size_t bin = 0; bin < power_.size(); ++bin) power_[bin] += std::norm(block[bin]);
  }
}

double Spectrum::Share(double fromHz, double toHz) const {
  const double total = std::accumulate(power_.begin(), power_.end(), 0.0);
  double inside = 0;
  for (size_t bin = 0; bin < power_.size(); ++bin) {
    const double hz = static_cast<double>(bin) * binHz_;
    // The upper edge is excluded, so adjoining bands do not count a bin twice.
    if (hz >= fromHz && hz < toHz) inside += power_[bin];
  }
  return total > 0 ? inside / total : 0;
}

}  // namespace content::sound::measure
