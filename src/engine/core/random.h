// The seedable random generator behind every random choice: one seed gives one run.
#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);

  uint64_t Next();
  // A float in [0, 1].
  float value();
  // An int in [min, max); min when max <= min.
  int Range(int min, int max);
  // A float in [min, max].
  float Range(float min, float max);
  vec2 insideUnitCircle();
  vec3 onUnitSphere();

 private:
  uint64_t state_[2]{};
};

}  // namespace engine
