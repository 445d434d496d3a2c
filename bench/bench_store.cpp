// What a flush of the saved store costs: nothing when nothing changed, then by the number of changed keys. The
// save holds 1,000 keys throughout, as a game well under way does.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/store/store.h"

namespace engine {
namespace {

constexpr int kSavedKeys = 1000;

struct SavedGame {
  SavedGame() : dir(MakeDir()), host(dir), engine(host) {
    if (auto failed = engine.store().Open(dir)) throw std::runtime_error(*failed);
    for (int i = 0; i < kSavedKeys; ++i) keys.push_back("key" + std::to_string(i));
    for (const auto& key : keys) engine.store().SetInt(key, 0);
    engine.store().Flush();
  }
  ~SavedGame() {
    engine.store().Flush();
    std::filesystem::remove_all(dir);
  }
  static std::filesystem::path MakeDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bench-store-XXXXXX").string();
    return ::mkdtemp(pattern.data());
  }

  std::filesystem::path dir;
  FixedHost host;
  Engine engine;
  std::vector<std::string> keys;
};

void BM_FlushChangedKeys(benchmark::State& state) {
  SavedGame game;
  Store& store = game.engine.store();
  const auto changes = static_cast<size_t>(state.range(0));
  int32_t value = 0;
  for (auto _ : state) {
    ++value;
    for (size_t i = 0; i < changes; ++i) store.SetInt(game.keys[i], value);
    benchmark::DoNotOptimize(store.Flush());
  }
}
BENCHMARK(BM_FlushChangedKeys)->Arg(0)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
