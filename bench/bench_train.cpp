// The whole game with a full train (every carriage, line and cleaner bought) running without drawing: how much
// faster than real time it simulates, and the slowest frame's simulation, walking-graph rebuilds included.
// Counters: `speedup` (game seconds per real second), `worst_ms` (the slowest frame), `people` (figures active
// at the end).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "agents/passengers/new_customer_view.h"
#include "agents/staff/cleaner_mgr.h"
#include "app/scenes.h"
#include "engine/core/engine.h"
#include "engine/core/host.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/nav/avoidance_agent.h"
#include "framework/save/local_save.h"
#include "train/model/carriage_info.h"
#include "train/unlock/unlock_ui_ctr.h"
#include "train/world/world_mgr.h"

namespace {

// Long enough for the passengers to board, and the cleaners to work, before the measuring starts.
constexpr int kWarmUpFrames = 60 * 90;
constexpr int kMeasuredFrames = 60 * 120;

struct FullTrain {
  FullTrain() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bench-train-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    folder = pattern;
    host = std::make_unique<engine::FixedHost>(folder);
    engine = std::make_unique<engine::Engine>(*host);
    engine->log().SetConsoleLevel(engine::LogLevel::Error);
    if (app::StartGame(*engine, "game")) throw std::runtime_error("the game does not start");
    framework::LocalSave::SetInt("GuideFirstCustomer", 1);
    engine->Frame();
    // Every carriage bought as the player buys them, and every cleaner hired. (The all-lines cheat cannot be used:
    // its upgrade effect throws on a line whose model is hidden.)
    auto& offers = game::WorldMgr::Instance().unlockUICTR;
    while (game::CarriageInfo* offer = offers ? offers->GetNextUnlockInfo() : nullptr) offer->Unlock();
    game::CleanerMgr::Instance().CheatAllUnlock();
    for (int frame = 0; frame < kWarmUpFrames; ++frame) engine->Frame(false);
  }
  ~FullTrain() {
    engine.reset();
    host.reset();
    std::filesystem::remove_all(folder);
  }

  std::filesystem::path folder;
  std::unique_ptr<engine::FixedHost> host;
  std::unique_ptr<engine::Engine> engine;
};

void BM_FullTrainWithoutDrawing(benchmark::State& state) {
  FullTrain train;
  double worstMs = 0;
  double realSeconds = 0;
  long frames = 0;
  for (auto _ : state) {
    for (int frame = 0; frame < kMeasuredFrames; ++frame) {
      const auto start = std::chrono::steady_clock::now();
      train.engine->Frame(false);
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      worstMs = std::max(worstMs, ms);
      realSeconds += ms / 1000;
    }
    frames += kMeasuredFrames;
  }
  std::vector<engine::AvoidanceAgent*> people;
  train.engine->scene().FindAll(people);
  state.counters["speedup"] = static_cast<double>(frames) * engine::FixedHost::kFrameSeconds / realSeconds;
  state.counters["worst_ms"] = worstMs;
  state.counters["people"] = static_cast<double>(people.size());
}
BENCHMARK(BM_FullTrainWithoutDrawing)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
