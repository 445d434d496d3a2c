/*
 * Turns one seed into a repeatable stream of numbers and shapes it into floats, ints and points.
 * Every draw goes through Next and advances the shared state, so adding, dropping or reordering
 * draws changes all that follow for the same seed.
 */
#include "engine/core/random.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Advances the caller's state, so successive calls give different values.
uint64_t SplitMix(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

uint64_t RotateLeft(uint64_t value, int bits) { return (value << bits) | (value >> (64 - bits)); }

}  // namespace

void Random::Seed(uint64_t seed) {
  // The two words come from different states and so differ, which rules out an all-zero state,
  // from which Next would return 0 forever.
  state_[0] = SplitMix(seed);
  state_[1] = SplitMix(seed);
}

// xoroshiro128+: fast, and good enough for game choices.
uint64_t Random::Next() {
  const uint64_t first = state_[0];
  uint64_t second = state_[1];
  const uint64_t result = first + second;
  second ^= first;
  state_[0] = RotateLeft(first, 24) ^ second ^ (second << 16);
  state_[1] = RotateLeft(second, 37);
  return result;
}

// Keeps the top 24 bits, as many as a float holds exactly; dividing by the largest such value lets
// 1 itself come up.
float Random::value() { return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Widened first, as max - min can overflow an int. From -2 to 3 the span is 5, giving -2 to 2.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(min + static_cast<int64_t>(Next() % span));
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

vec2 Random::insideUnitCircle() {
  const float angle = value() * 2 * std::numbers::pi_v<float>;
  // The root spreads points evenly by area: a draw of 0.25 gives radius 0.5, and that circle holds
  // a quarter of the area.
  const float radius = std::sqrt(value());
  return {std::cos(angle) * radius, std::sin(angle) * radius};
}

vec3 Random::onUnitSphere() {
  // Bands of equal height on a sphere have equal area, so an even z gives even cover.
  const float z = Range(-1.0f, 1.0f);
  const float angle = value() * 2 * std::numbers::pi_v<float>;
  const float ring = std::sqrt(1 - z * z);
  return {std::cos(angle) * ring, std::sin(angle) * ring, z};
}

}  // namespace engine
