#include "engine/core/host.h"

namespace engine {

namespace {
// A fixed start date keeps runs repeatable: 2026-01-01 09:00 UTC.
constexpr std::chrono::seconds kFixedStart{1767258000};
constexpr auto kFrame = std::chrono::microseconds(16667);
}  // namespace

FixedHost::FixedHost(std::filesystem::path dataDir, uint64_t seed, DeviceFacts device)
    : dataDir_(std::move(dataDir)), seed_(seed), device_(std::move(device)), now_(kFixedStart) {}

double FixedHost::FrameSeconds() {
  now_ += kFrame;
  return kFrameSeconds;
}

}  // namespace engine
