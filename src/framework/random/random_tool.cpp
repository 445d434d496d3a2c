/*
 * Builds shuffled integer ranges and resolves weighted draws for the header's templates.
 */
#include "framework/random/random_tool.h"

namespace framework {

std::vector<int> RandomTool::GetRandomIntList(int Max_NoinRange, int Min_InRange) {
  std::vector<int> list;
  for (int64_t i = Min_InRange; i < Max_NoinRange; ++i) {
    // Any of the size + 1 slots may be drawn, the end included, which makes every order equally
    // likely.
    const auto at = static_cast<std::ptrdiff_t>(Range(0, static_cast<int>(list.size()) + 1));
    list.insert(list.begin() + at, static_cast<int>(i));
  }
  return list;
}

std::optional<size_t> RandomTool::WeightedIndex(std::span<const float> weights, float draw) {
  float running = 0;
  std::optional<size_t> lastWeighted;
  for (size_t i = 0; i < weights.size(); ++i) {
    running += weights[i];
    if (weights[i] > 0) lastWeighted = i;
    // The comparison is strict: weights 0, 2, 3 with a draw of 2 give index 2, and a draw of 0
    // skips the leading zero weight.
    if (running > draw) return i;
  }
  return lastWeighted;
}

void RandomTool::LogEmpty() { engine::Engine::Current().log().Error("getrandom list is null"); }
void RandomTool::LogMismatch() { engine::Engine::Current().log().Error("list and weight count is unique"); }

}  // namespace framework
