// How long the game's sounds take to make: every effect, and the music, each from nothing.
#include <benchmark/benchmark.h>

#include "content/sound/sounds.h"

namespace {

using content::sound::kMusic;
using content::sound::MakeSound;
using content::sound::Sounds;

void BM_MakeAllEffects(benchmark::State& state) {
  for (auto _ : state) {
    for (const auto& sound : Sounds()) {
      if (sound.name != kMusic) benchmark::DoNotOptimize(MakeSound(sound.name));
    }
  }
}
BENCHMARK(BM_MakeAllEffects)->Unit(benchmark::kMillisecond);

void BM_MakeMusic(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(MakeSound(kMusic));
}
BENCHMARK(BM_MakeMusic)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
