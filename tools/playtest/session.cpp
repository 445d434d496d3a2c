#include "session.h"

#include <algorithm>

#include "app/scenes.h"
#include "engine/core/engine.h"
#include "engine/platform/platform.h"
#include "engine/render/renderer.h"
#include "framework/bus/payload_json.h"
#include "framework/bus/send.h"

namespace playtest {

namespace {

// The play-test draws offscreen and plays into no device, whatever the machine has.
std::unique_ptr<engine::Platform> OffscreenPlatform(engine::ivec2 size) {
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
  engine_->log().SetConsoleLevel(engine::LogLevel::Warning);
  engine_->log().AddSink([this](engine::LogLevel level, std::string_view text) {
    if (level == engine::LogLevel::Error) errors_.emplace_back(text);
  });
  framework::Send::Instance().SetObserver([this](framework::SendType type, const framework::Payload& payload) {
    ++sends_;
    CountStop(type);
    messages_.push_back(
        {{"at", seconds()}, {"name", framework::EnumName(type)}, {"payload", framework::PayloadToJson(payload)}});
    if (messages_.size() > kMaxMessages) messages_.pop_front();
  });
  if (auto error = app::StartGame(*engine_, options_.scene)) {
    engine_.reset();
    return error;
  }
  startFrame_ = engine_->time().frameCount();
  stepMs_.clear();
  renderMs_.clear();
  departures_ = 0;
  longestStop_ = 0;
  stopSince_ = 0;  // every world starts standing at a station
  maxTriangles_ = maxDrawCalls_ = 0;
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
  if (times.drawMs > 0 && renderer) {
    // Until the GPU is done, which the renderer's own figure includes.
    renderMs_.push_back(renderer->stats().renderMs);
    maxTriangles_ = std::max(maxTriangles_, renderer->stats().triangles);
    maxDrawCalls_ = std::max(maxDrawCalls_, renderer->stats().drawCalls);
  }
}

double Session::seconds() const {
  return running() ? static_cast<double>(engine_->time().frameCount() - startFrame_) * engine::FixedHost::kFrameSeconds
                   : 0;
}

void Session::CountStop(framework::SendType type) {
  if (type == framework::SendType::TrainArrival) {
    stopSince_ = seconds();
  } else if (type == framework::SendType::TrackDriveOut) {
    ++departures_;
    longestStop_ = longestStop();
    stopSince_.reset();
  }
}

double Session::longestStop() const {
  return stopSince_ ? std::max(longestStop_, seconds() - *stopSince_) : longestStop_;
}

Spread Session::SpreadOf(std::vector<double> samples) {
  if (samples.empty()) return {};
  std::sort(samples.begin(), samples.end());
  const auto at = [&](double share) { return samples[static_cast<size_t>(share * (samples.size() - 1))]; };
  return {at(0.5), at(0.99), samples.back()};
}

}  // namespace playtest
