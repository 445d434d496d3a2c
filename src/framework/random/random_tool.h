// Random choices for the game, all drawn from the engine's seeded generator, so one seed gives one run.
#pragma once

#include <cstddef>
#include <iterator>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/engine.h"

namespace framework {

class RandomTool {
 public:
  // An int in [min, max): max excluded (min when max <= min).
  [[nodiscard]] static int Range(int min, int max) { return Generator().Range(min, max); }
  // A float in [min, max], both ends included.
  [[nodiscard]] static float Range(float min, float max) { return Generator().Range(min, max); }
  // True when a draw in [0, 1] is at most `p`.
  [[nodiscard]] static bool TossCoin(float p) { return Generator().value() <= p; }
  // Min_InRange .. Max_NoinRange - 1 in random order.
  [[nodiscard]] static std::vector<int> GetRandomIntList(int Max_NoinRange, int Min_InRange);

  template <class T>
  static void MakeListRandom(std::vector<T>& list);
  // A uniformly chosen element, taken out with `isRemove`. An empty list logs and gives T{}.
  template <class T>
  static T RandomGet(std::vector<T>& list, bool isRemove);
  // A uniformly chosen key of a map.
  template <class Map>
  static typename Map::key_type RandomGet(const Map& dic);
  // A choice by float weights: an element is picked with the chance of its weight in the sum; one of weight 0
  // never is. An empty list logs and gives T{}; lists of different lengths log and give the first element.
  template <class T>
  static T RandomWithWeight(std::span<const T> list, std::span<const float> weightList);
  template <class T>
  static T RandomWithWeight(const std::vector<T>& list, const std::vector<float>& weightList) {
    return RandomWithWeight(std::span<const T>(list), std::span<const float>(weightList));
  }
  // The element a draw in [0, sum of weights] falls on: the first whose running sum passes it, or, for a draw of
  // the whole sum, the last with weight. Nothing when no weight is positive.
  [[nodiscard]] static std::optional<size_t> WeightedIndex(std::span<const float> weights, float draw);

 private:
  static engine::Random& Generator() { return engine::Engine::Current().random(); }
  static void LogEmpty();
  static void LogMismatch();
};

template <class T>
void RandomTool::MakeListRandom(std::vector<T>& list) {
  for (size_t n = list.size(); n >= 2; --n) {
    const auto k = static_cast<size_t>(Range(0, static_cast<int>(n)));
    std::swap(list[k], list[n - 1]);
  }
}

template <class T>
T RandomTool::RandomGet(std::vector<T>& list, bool isRemove) {
  if (list.empty()) {
    LogEmpty();
    return T{};
  }
  const auto index = static_cast<size_t>(Range(0, static_cast<int>(list.size())));
  T chosen = list[index];
  if (isRemove) list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
  return chosen;
}

template <class Map>
typename Map::key_type RandomTool::RandomGet(const Map& dic) {
  if (dic.empty()) {
    LogEmpty();
    return {};
  }
  return std::next(dic.begin(), Range(0, static_cast<int>(dic.size())))->first;
}

template <class T>
T RandomTool::RandomWithWeight(std::span<const T> list, std::span<const float> weightList) {
  if (list.empty()) {
    LogEmpty();
    return T{};
  }
  if (list.size() == 1) return list.front();
  if (list.size() != weightList.size()) {
    LogMismatch();
    return list.front();
  }
  float sum = 0;
  for (float weight : weightList) sum += weight;
  const auto index = WeightedIndex(weightList, Range(0.0f, sum));
  return index ? list[*index] : T{};
}

}  // namespace framework
