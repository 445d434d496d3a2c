// What a message on the bus costs: a send with two values to a few listeners, as the wallet sends on every coin.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "engine/core/engine.h"
#include "framework/bus/send.h"

namespace framework {
namespace {

struct Wallet {
  double coins = 0;
  void OnGoldChange(const Payload& objs) { coins += objs.Get<double>(0); }
};

void BM_SendTwoValues(benchmark::State& state) {
  engine::FixedHost host(std::filesystem::temp_directory_path());
  engine::Engine engine(host);
  std::vector<Wallet> listeners(static_cast<size_t>(state.range(0)));
  for (Wallet& listener : listeners)
    Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&Wallet::OnGoldChange>(listener));
  double change = 1;
  for (auto _ : state) {
    Send::SendMsg(SendType::GoldChange, {change, 100.0});
    benchmark::DoNotOptimize(listeners.front().coins);
  }
}
BENCHMARK(BM_SendTwoValues)->Arg(1)->Arg(8);

}  // namespace
}  // namespace framework
