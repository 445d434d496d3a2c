// The whole game with a full train (every carriage and line at its top level, every cleaner and waiter hired)
// running over whole ride cycles with its window open but without drawing: how much faster than real time it
// simulates, and the slowest frame's simulation, walking-graph rebuilds and saves included. The window matters:
// with one, the figures that a camera sees are posed every frame, as in the game. The argument is the platform's level,
// which sets how many board at each station: 6 brings a crowd of about 16 passengers besides the VIP and the staff, 12
// (the top) the biggest there is. Frames are timed in the main thread's processor time, so that other work on a shared
// machine does not count. Counters: `speedup` (game seconds per processor second), `wall_speedup` (the same by the wall
// clock), `worst_ms` and `p99_ms` (of every frame), `save_ms` (the slowest frame that handed the saved state to the
// store's writer, every 30 s), and the most `passengers`, `vips`, `cleaners` and `waiters` active in one frame.
//
// With ZZ_BENCH_DIGEST set, the run also prints a digest of every object's world matrix and every widget's
// rectangle and placement every 10 game seconds, to compare two builds, or one with ZZ_BENCH_PROCESSORS=1 (no
// workers) against itself with them. It then does not wait for the music, as the frames run meanwhile depend on
// the wall clock; even so two runs of one binary part at a few digests, so only a difference that carries on counts.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <ctime>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "agents/passengers/new_customer_view.h"
#include "agents/staff/cleaner_mgr.h"
#include "agents/staff/cleaner_view.h"
#include "agents/staff/waiter_view.h"
#include "app/scenes.h"
#include "content/sound/sounds.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/host.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/platform.h"
#include "engine/store/store.h"
#include "engine/ui/rect_transform.h"
#include "framework/save/local_save.h"
#include "train/economy/upgrade_mgr.h"
#include "train/model/carriage_mgr.h"

namespace {

// Long enough for the passengers to board, and the cleaners to work, before the measuring starts.
constexpr int kWarmUpFrames = 60 * 90;
// About two ride cycles of the full train: stops with boarding and cleaning, rides with lane changes and drinks.
constexpr int kMeasuredFrames = 60 * 600;
constexpr double kPercentile = 0.99;
// Counting the crowd walks the scene; twice a second finds its peak well enough.
constexpr int kCountEveryFrames = 30;
constexpr int kDigestEveryFrames = 60 * 10;

// FNV-1a over the bits of every object's world matrix and every widget's rectangle and placement.
class Digest {
 public:
  static uint64_t Of(engine::Scene& scene) {
    Digest digest;
    for (size_t i = 0; i < scene.rootCount(); ++i)
      scene.root(i).Visit([&](engine::Object& object) {
        digest.Add(object.transform().localToWorld());
        if (const auto* rect = object.Get<engine::RectTransform>()) {
          digest.Add(rect->rect());
          digest.Add(rect->toCanvas());
        }
        return true;
      });
    return digest.value_;
  }

 private:
  template <class T>
  void Add(const T& value) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (unsigned char byte : bytes) value_ = (value_ ^ byte) * kPrime;
  }
  static constexpr uint64_t kPrime = 1099511628211ull;
  uint64_t value_ = 14695981039346656037ull;
};

bool Digesting() { return std::getenv("ZZ_BENCH_DIGEST") != nullptr; }

// The figures on duty in this frame, by kind.
struct Crowd {
  size_t passengers = 0;
  size_t vips = 0;
  size_t cleaners = 0;
  size_t waiters = 0;

  static Crowd Count(engine::Scene& scene) {
    Crowd crowd;
    std::vector<game::NewCustomerView*> guests;
    scene.FindAll(guests);
    for (const game::NewCustomerView* guest : guests) ++(guest->isRichMan() ? crowd.vips : crowd.passengers);
    std::vector<game::CleanerView*> cleaners;
    scene.FindAll(cleaners);
    crowd.cleaners = cleaners.size();
    std::vector<game::WaiterView*> waiters;
    scene.FindAll(waiters);
    crowd.waiters = waiters.size();
    return crowd;
  }
  void KeepMost(const Crowd& other) {
    passengers = std::max(passengers, other.passengers);
    vips = std::max(vips, other.vips);
    cleaners = std::max(cleaners, other.cleaners);
    waiters = std::max(waiters, other.waiters);
  }
};

// The main thread's processor time: on a shared machine the wall clock also counts the time others ran.
double CpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// A phone's screen, as the window the game opens.
constexpr engine::ivec2 kScreen{540, 960};

struct FullTrain {
  explicit FullTrain(int platformLevel) {
    std::string pattern = (std::filesystem::temp_directory_path() / "bench-train-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    folder = pattern;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);  // one given in the environment wins
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    platform = std::make_unique<engine::Platform>(engine::WindowSettings{.title = "train bench", .size = kScreen});
    engine::DeviceFacts device;
    device.screen = platform->drawableSize();
    if (const char* processors = std::getenv("ZZ_BENCH_PROCESSORS"))
      device.processors = static_cast<unsigned>(std::atoi(processors));
    host = std::make_unique<engine::FixedHost>(folder, 1, device);
    engine = std::make_unique<engine::Engine>(*host, platform.get());
    engine->log().SetConsoleLevel(engine::LogLevel::Error);
    if (app::StartGame(*engine, "main")) throw std::runtime_error("the game does not start");
    framework::LocalSave::SetInt("GuideFirstCustomer", 1);
    engine->Frame();
    game::CarriageMgr::Instance().CheatAllUnlock();
    game::UpgradeMgr::Instance().SetRewardPlusLv(platformLevel);
    game::CleanerMgr::Instance().CheatAllUnlock();
    for (int frame = 0; frame < kWarmUpFrames; ++frame) engine->Frame(false);
    if (!Digesting()) WaitForTheMusic();
  }

  // The music is made on a thread of its own, which on a machine with cores to spare never shares the game's
  // core. Pinned to one core it would, and its switches in and out would be counted against the frames.
  void WaitForTheMusic() const {
    constexpr auto kNap = std::chrono::milliseconds(10);
    constexpr auto kLongest = std::chrono::seconds(60);
    const std::string music = content::sound::SoundPath(content::sound::kMusic);
    const auto deadline = std::chrono::steady_clock::now() + kLongest;
    while (!engine->audio().Clip(music)) {
      if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("the music is not made");
      std::this_thread::sleep_for(kNap);
      engine->Frame(false);
    }
  }
  ~FullTrain() {
    engine.reset();
    host.reset();
    platform.reset();
    std::filesystem::remove_all(folder);
  }

  std::filesystem::path folder;
  std::unique_ptr<engine::Platform> platform;
  std::unique_ptr<engine::FixedHost> host;
  std::unique_ptr<engine::Engine> engine;
};

void BM_FullTrainWithoutDrawing(benchmark::State& state) {
  std::unique_ptr<FullTrain> made;
  try {
    made = std::make_unique<FullTrain>(static_cast<int>(state.range(0)));
  } catch (const engine::PlatformError& error) {
    return state.SkipWithError(error.what());
  }
  FullTrain& train = *made;
  std::vector<double> frameMs;
  frameMs.reserve(kMeasuredFrames);
  double saveMs = 0;
  double totalMs = 0;
  double wallMs = 0;
  Crowd most;
  const bool digesting = Digesting();
  for (auto _ : state) {
    for (int frame = 0; frame < kMeasuredFrames; ++frame) {
      const bool unsaved = train.engine->store().hasChanges();
      const double start = CpuMs();
      const auto wallStart = std::chrono::steady_clock::now();
      train.engine->Frame(false);
      wallMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
      const double ms = CpuMs() - start;
      totalMs += ms;
      frameMs.push_back(ms);
      if (unsaved && !train.engine->store().hasChanges()) saveMs = std::max(saveMs, ms);
      if (frame % kCountEveryFrames == 0) most.KeepMost(Crowd::Count(train.engine->scene()));
      if (digesting && (frame + 1) % kDigestEveryFrames == 0)
        std::fprintf(stderr, "digest %d %016llx\n", (frame + 1) / kDigestEveryFrames,
                     static_cast<unsigned long long>(Digest::Of(train.engine->scene())));
    }
  }
  std::ranges::sort(frameMs);
  constexpr double kGameSeconds = kMeasuredFrames * engine::FixedHost::kFrameSeconds;
  state.counters["speedup"] = kGameSeconds / (totalMs / 1000);
  state.counters["wall_speedup"] = kGameSeconds / (wallMs / 1000);
  state.counters["worst_ms"] = frameMs.back();
  state.counters["save_ms"] = saveMs;
  state.counters["p99_ms"] = frameMs[static_cast<size_t>(static_cast<double>(frameMs.size() - 1) * kPercentile)];
  state.counters["passengers"] = static_cast<double>(most.passengers);
  state.counters["vips"] = static_cast<double>(most.vips);
  state.counters["cleaners"] = static_cast<double>(most.cleaners);
  state.counters["waiters"] = static_cast<double>(most.waiters);
}
BENCHMARK(BM_FullTrainWithoutDrawing)->Arg(6)->Arg(game::UpgradeMgr::MaxLv)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
