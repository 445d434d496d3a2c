// What the main screen's satisfaction read and the running boosts cost each frame. Both run every frame for the
// whole game, so their steady state must allocate nothing and leave the disk alone: the boosts write their keys
// into the store's memory, which is flushed at pause and quit. The world has ten open complaints, each aimed at a
// line the stale-complaint pass looks up, and all five boosts run. Loading a world whose saved complaints were
// written by hand, far past the caps, must cost in step with their number.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "allocations.h"
#include "app/launch.h"
#include "engine/core/engine.h"
#include "engine/core/host.h"
#include "engine/store/store.h"
#include "framework/save/local_save.h"
#include "framework/tables/ref_data_mgr.h"
#include "progression/complaints/passenger_complaint_mgr.h"
#include "progression/rewards/reward_mgr.h"
#include "train/economy/currency_mgr.h"
#include "train/model/carriage_mgr.h"
#include "train/world/world_mgr.h"

namespace game {
namespace {

constexpr int kOpenComplaints = 10;
constexpr float kLongBoost = 1e6f;

struct RunningGame {
  RunningGame() : dir(MakeDir()), host(dir), engine(host) {
    engine.log().SetConsoleLevel(engine::LogLevel::Error);
    if (auto failed = engine.store().Open(dir)) throw std::runtime_error(*failed);
    framework::RefDataMgr::Instance().InitBasic();
    using app::StartStep;
    app::Launch::InitOnly({StartStep::CurrencyMgr, StartStep::CurWorldIndex, StartStep::CarriageMgr});
    std::vector<PassengerComplaintRecord> records(kOpenComplaints);
    for (auto& record : records) {
      record.ComplaintType = PassengerComplaintType::SleeperBedInsufficient;
      record.CarriageType = framework::CarriageType::Sleeper;
      record.TargetUpgradeType = framework::CarriageUpgradeType::Bed;
    }
    framework::LocalSave::SetList("PASSENGER_COMPLAINT_RECORDS_W1", records);
    app::Launch::InitOnly({StartStep::PassengerComplaintMgr});
    auto& rewards = RewardMgr::Instance();
    rewards.Init();
    for (RewardItemType type : RewardMgr::kTimerTypes) rewards.AddReward(type, kLongBoost);
    engine.store().Flush();
  }
  ~RunningGame() { std::filesystem::remove_all(dir); }
  static std::filesystem::path MakeDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bench-progression-XXXXXX").string();
    return ::mkdtemp(pattern.data());
  }
  [[nodiscard]] std::filesystem::file_time_type Written() const {
    std::filesystem::file_time_type newest{};
    for (const auto& file : std::filesystem::directory_iterator(dir)) newest = std::max(newest, file.last_write_time());
    return newest;
  }

  std::filesystem::path dir;
  engine::FixedHost host;
  engine::Engine engine;
};

template <class Step>
void Measure(benchmark::State& state, RunningGame& game, Step step) {
  step();  // warm: the first call may size what it keeps
  const auto written = game.Written();
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) step();
  state.counters["allocations"] = static_cast<double>(bench::AllocationCount() - before);
  state.counters["disk_writes"] = game.Written() == written ? 0 : 1;
}

void BM_GetSatisfaction(benchmark::State& state) {
  RunningGame game;
  auto& complaints = PassengerComplaintMgr::Instance();
  Measure(state, game, [&] { benchmark::DoNotOptimize(complaints.GetSatisfaction()); });
}
BENCHMARK(BM_GetSatisfaction)->Unit(benchmark::kMicrosecond);

void BM_RunningBoostsFrame(benchmark::State& state) {
  RunningGame game;
  auto& rewards = RewardMgr::Instance();
  Measure(state, game, [&] {
    game.engine.Frame();
    rewards.Update();
  });
}
BENCHMARK(BM_RunningBoostsFrame)->Unit(benchmark::kMicrosecond);

// A second world's saved list of `range(0)` records, all open and of a few clock times, loaded and held to the caps.
void BM_LoadHandWrittenComplaints(benchmark::State& state) {
  RunningGame game;
  auto& complaints = PassengerComplaintMgr::Instance();
  std::vector<PassengerComplaintRecord> records(static_cast<size_t>(state.range(0)));
  for (size_t i = 0; i < records.size(); ++i) records[i].CreateDayTime = static_cast<int>(i % 100);
  for (auto _ : state) {
    state.PauseTiming();
    framework::LocalSave::SetList("PASSENGER_COMPLAINT_RECORDS_W2", records);
    complaints.EnsureLoadedWorld(1);
    state.ResumeTiming();
    complaints.EnsureLoadedWorld(2);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadHandWrittenComplaints)
    ->RangeMultiplier(4)
    ->Range(1250, 20000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace game
