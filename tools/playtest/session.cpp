/*
 * Runs the real game in fixed frames and gathers figures while it plays. The host, random
 * generator and platform are made once with the session, while Start makes the engine and Quit
 * drops it, so a session is running exactly while it holds an engine. Start hooks the log and the
 * bus; after that Frame adds timings, and Observe updates the counters and stores the message.
 * Frame uses the engine unchecked, so it needs a successful Start first.
 */
#include "session.h"

#include <algorithm>
#include <fstream>

#include "app/scenes.h"
#include "engine/core/engine.h"
#include "engine/platform/platform.h"
#include "engine/render/quality.h"
#include "engine/render/renderer.h"
#include "framework/bus/payload_json.h"
#include "framework/bus/send.h"

namespace playtest {

using nlohmann::json;

namespace {

// Keeps the input generator apart from the game's own, which starts from the same seed.
constexpr uint64_t kInputSeedSalt = 0x9e3779b97f4a7c15;

// The play-test draws offscreen and plays into no device, whatever the machine has.
std::unique_ptr<engine::Platform> OffscreenPlatform(engine::ivec2 size) {
  // The final 0 keeps a value already set in the environment, so a caller can still choose another
  // driver.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  try {
    return std::make_unique<engine::Platform>(engine::WindowSettings{.title = "playtest", .size = size});
  } catch (const engine::PlatformError& error) {
    fmt::print(stderr, "playtest: no drawing ({}); shot is not available\n", error.what());
    return nullptr;
  }
}

}  // namespace

Session::Session(Options options)
    : options_(std::move(options)),
      host_(options_.dataDir, options_.seed),
      random_(options_.seed ^ kInputSeedSalt),
      platform_(OffscreenPlatform(options_.size)) {
  engine::DeviceFacts device;
  device.screen = platform_ ? platform_->drawableSize() : options_.size;
  device.safeArea = {0, 0, static_cast<float>(options_.size.x), static_cast<float>(options_.size.y)};
  device.identifier = "playtest";
  host_.SetDevice(device);
}

Session::~Session() { Quit(); }

std::optional<std::string> Session::Start() {
  if (running()) return "the game is running already";
  engine_ = std::make_unique<engine::Engine>(host_, platform_.get());
  if (!options_.quality.empty()) engine_->quality().SetLevel(options_.quality);
  engine_->log().SetConsoleLevel(engine::LogLevel::Warning);
  engine_->log().AddSink([this](engine::LogLevel level, std::string_view text) {
    if (level == engine::LogLevel::Error) errors_.emplace_back(text);
  });
  // Set before StartGame, so that sends made while the game starts are recorded too.
  framework::Send::Instance().SetObserver(
      [this](framework::SendType type, const framework::Payload& payload) { Observe(type, payload); });
  if (auto error = app::StartGame(*engine_, options_.scene)) {
    engine_.reset();
    return error;
  }
  // Time and counters begin after StartGame, so a departure sent during it is not counted.
  startFrame_ = engine_->time().frameCount();
  stepMs_.clear();
  renderMs_.clear();
  maxTriangles_ = maxDrawCalls_ = 0;
  departures_ = 0;
  stopStart_ = 0.0;
  longestStop_ = 0;
  missingTexts_.clear();
  Frame();
  return std::nullopt;
}

void Session::Quit() {
  if (!running()) return;
  engine_->Quit();
  engine_.reset();
}

void Session::Frame(bool draw) {
  engine_->Frame(draw || options_.render);
  const auto times = engine_->lastFrame();
  stepMs_.push_back(times.stepMs);
  engine::Renderer* renderer = engine_->renderer();
  // An undrawn frame adds only a step time, so renderMs_ and stepMs_ do not match index by index.
  if (times.drawMs > 0 && renderer) {
    // Until the GPU is done, which the renderer's own figure includes.
    renderMs_.push_back(renderer->stats().renderMs);
    maxTriangles_ = std::max(maxTriangles_, renderer->stats().triangles);
    maxDrawCalls_ = std::max(maxDrawCalls_, renderer->stats().drawCalls);
  }
}

void Session::Observe(framework::SendType type, const framework::Payload& payload) {
  ++sends_;
  json record{{"at", seconds()}, {"name", framework::EnumName(type)}, {"payload", framework::PayloadToJson(payload)}};
  switch (type) {
    case framework::SendType::TrainArrival:
      stopStart_ = seconds();
      break;
    case framework::SendType::TrackDriveOut:
      ++departures_;
      // Must come before the reset, as longestStop() counts the open stand only while stopStart_
      // is set. With 12 s stored, an arrival at 30 and a departure at 50, this stores max(12, 20)
      // = 20.
      longestStop_ = longestStop();
      stopStart_.reset();
      break;
    case framework::SendType::LossLanguage:
      if (const json& keys = record["payload"]; keys.is_array() && !keys.empty() && keys[0].is_string()) {
        const auto& key = keys[0].get_ref<const std::string&>();
        if (std::ranges::find(missingTexts_, key) == missingTexts_.end()) missingTexts_.push_back(key);
      }
      break;
    default:
      break;
  }
  messages_.push_back(std::move(record));
  if (messages_.size() > kMaxMessages) messages_.pop_front();
}

double Session::longestStop() const {
  return stopStart_ && running() ? std::max(longestStop_, seconds() - *stopStart_) : longestStop_;
}

double Session::seconds() const {
  return running() ? static_cast<double>(engine_->time().frameCount() - startFrame_) * engine::FixedHost::kFrameSeconds
                   : 0;
}

// Sorts its own copy, leaving the series in frame order, and rounds the rank down: of 200 samples
// p50 is index 99 (0.5 * 199 = 99.5) and p99 index 197. No samples give zeros.
Spread Session::SpreadOf(std::vector<double> samples) {
  if (samples.empty()) return {};
  std::sort(samples.begin(), samples.end());
  const auto at = [&](double share) { return samples[static_cast<size_t>(share * (samples.size() - 1))]; };
  return {at(0.5), at(0.99), samples.back()};
}

// The kernel gives kB after "VmRSS:"; stol skips the blanks and stops at the unit, so 204800 kB
// gives 200. Without such a line the result is 0.
long ResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6)) / 1024;
  return 0;
}

}  // namespace playtest
