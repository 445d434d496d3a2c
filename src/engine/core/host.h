// The host: where the engine's clocks, seed, device facts and data folder come from. The desktop host reads the
// real ones; a fixed host (tests, play-tests) makes every run repeat.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>

#include "engine/core/device.h"

namespace engine {

using WallClock = std::chrono::system_clock;

class Host {
 public:
  virtual ~Host() = default;
  // Seconds since the previous frame (before the engine's cap).
  virtual double FrameSeconds() = 0;
  // The wall clock: dates, offline time.
  virtual WallClock::time_point Now() = 0;
  virtual uint64_t Seed() = 0;
  virtual DeviceFacts Device() = 0;
  virtual std::filesystem::path DataDir() = 0;
};

// Fixed frames of 1/60 s, a wall clock that moves only with the frames or when told, a given seed.
class FixedHost final : public Host {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;

  FixedHost(std::filesystem::path dataDir, uint64_t seed = 1, DeviceFacts device = {});

  double FrameSeconds() override;
  WallClock::time_point Now() override { return now_; }
  uint64_t Seed() override { return seed_; }
  DeviceFacts Device() override { return device_; }
  std::filesystem::path DataDir() override { return dataDir_; }

  void MoveClock(std::chrono::milliseconds by) { now_ += by; }
  void SetDevice(DeviceFacts device) { device_ = std::move(device); }

 private:
  std::filesystem::path dataDir_;
  uint64_t seed_;
  DeviceFacts device_;
  WallClock::time_point now_;
};

}  // namespace engine
