// One play-test: a fixed host whose clock and data folder outlast each start and quit, the real game on it,
// and the figures that `report` gives.
#pragma once

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "framework/bus/payload.h"
#include "framework/bus/send_type.h"

namespace engine {
class Platform;
}

namespace playtest {

struct Options {
  std::filesystem::path dataDir;
  uint64_t seed = 1;
  engine::ivec2 size{540, 960};
  std::string scene = "main";
  bool render = false;
  std::string quality;  // a quality level's name; empty: the default the device gives
};

// This process's resident memory.
long ResidentMegabytes();

// Percentiles of a series of milliseconds.
struct Spread {
  double p50 = 0, p99 = 0, max = 0;
};

class Session {
 public:
  explicit Session(Options options);
  ~Session();

  [[nodiscard]] bool running() const { return engine_ != nullptr; }
  [[nodiscard]] engine::Engine& engine() { return *engine_; }
  [[nodiscard]] engine::FixedHost& host() { return host_; }
  [[nodiscard]] const Options& options() const { return options_; }
  // The play-test's own generator for random input, seeded from the run's seed: one seed gives one run.
  [[nodiscard]] engine::Random& random() { return random_; }

  // Starts the game and runs its first frame. Returns an error text on failure.
  std::optional<std::string> Start();
  void Quit();
  // One fixed frame; drawn when rendering was asked for or `draw` is set.
  void Frame(bool draw = false);
  [[nodiscard]] double seconds() const;  // of frames since start

  // What the bus sent, in the order the sends began: {at, name, payload}. The newest kMaxMessages are kept.
  static constexpr size_t kMaxMessages = 100'000;
  [[nodiscard]] std::deque<nlohmann::json>& messages() { return messages_; }
  // Counts every send since start, including those no longer kept.
  [[nodiscard]] uint64_t sendCount() const { return sends_; }

  // The engine's error lines and caught exceptions since start.
  [[nodiscard]] const std::vector<std::string>& errors() const { return errors_; }
  [[nodiscard]] Spread stepMs() const { return SpreadOf(stepMs_); }
  [[nodiscard]] Spread renderMs() const { return SpreadOf(renderMs_); }
  // The most in one drawn frame since start.
  [[nodiscard]] int maxTriangles() const { return maxTriangles_; }
  [[nodiscard]] int maxDrawCalls() const { return maxDrawCalls_; }
  // Trains sent off since start, and the longest stand at a station, the running one included. The game starts
  // at a station.
  [[nodiscard]] int departures() const { return departures_; }
  [[nodiscard]] double longestStop() const;
  // Language keys asked for that the table lacks, each once, in the order first asked.
  [[nodiscard]] const std::vector<std::string>& missingTexts() const { return missingTexts_; }

 private:
  static Spread SpreadOf(std::vector<double> samples);
  void Observe(framework::SendType type, const framework::Payload& payload);

  Options options_;
  engine::FixedHost host_;
  engine::Random random_;
  std::unique_ptr<engine::Platform> platform_;
  std::unique_ptr<engine::Engine> engine_;
  uint64_t startFrame_ = 0;
  std::vector<std::string> errors_;
  std::deque<nlohmann::json> messages_;
  uint64_t sends_ = 0;
  std::vector<double> stepMs_;
  std::vector<double> renderMs_;
  int maxTriangles_ = 0;
  int maxDrawCalls_ = 0;
  int departures_ = 0;
  std::optional<double> stopStart_;
  double longestStop_ = 0;
  std::vector<std::string> missingTexts_;
};

}  // namespace playtest
