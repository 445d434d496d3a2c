// The real game with a full train (every carriage, line, level, cleaner and the top platform level, as the
// developer panel's unlock cheat buys them), drawn offscreen at a phone's size, and the camera set down over each
// view a player can reach: every track distance a drag can rest on, at both zoom limits, by day and by night. The
// render budget's test and the render benchmark share it, so both judge the same views.
#pragma once

#include <cmath>
#include <cstdlib>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "agents/staff/cleaner_mgr.h"
#include "app/scenes.h"
#include "engine/core/engine.h"
#include "engine/core/host.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui.h"
#include "framework/bus/send.h"
#include "framework/save/local_save.h"
#include "framework/window/window_mgr.h"
#include "support/temp_folder.h"
#include "train/camera/camera_mgr.h"
#include "train/daytime/day_time_mgr.h"
#include "train/economy/upgrade_mgr.h"
#include "train/layout/new_carriage_view_mgr.h"
#include "train/model/carriage_mgr.h"
#include "train/world/world_mgr.h"

namespace testing_support {

// What one view cost to draw.
struct ViewCost {
  float distance = 0;  // the track distance the camera looks at
  float zoom = 0;      // the field of view
  bool night = false;
  double seconds = 0;  // game time since the start
  int triangles = 0;
  int drawCalls = 0;
  double renderMs = 0;
};

class FullTrainViews {
 public:
  static constexpr engine::ivec2 kScreen{540, 960};
  // A drag rests the camera anywhere in this stretch behind the train's last slot (the camera manager's margin).
  static constexpr float kBackMargin = 10;
  static constexpr float kNight = 22 * 3600;
  static constexpr float kDay = 12 * 3600;
  static constexpr double kWindowCloseSeconds = 1;
  // Long enough for the train to be well out of the station it left.
  static constexpr double kRideSeconds = 5;
  // Long enough for a stop's passengers to come onto the platform and board, and the cleaners to come out.
  static constexpr double kStopSeconds = 30;
  // The busiest moments of a stop: from the platform riding in with the station's group until the last of them
  // has queued with a mood bar over the head and boarded, a sweep every few seconds.
  static constexpr double kArrivalSeconds = 26;
  static constexpr double kArrivalGap = 1.5;

  // Starts the game in `world` past its first tutorial and buys everything there is. Throws when the machine
  // cannot draw (no offscreen driver) or the game does not start.
  explicit FullTrainViews(int world) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);  // one given in the environment wins
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    platform_ = std::make_unique<engine::Platform>(engine::WindowSettings{.title = "train views", .size = kScreen});
    engine::DeviceFacts device;
    device.screen = platform_->drawableSize();
    device.safeArea = {0, 0, static_cast<float>(kScreen.x), static_cast<float>(kScreen.y)};
    host_ = std::make_unique<engine::FixedHost>(folder_.path(), 1, device);
    engine_ = std::make_unique<engine::Engine>(*host_, platform_.get());
    engine_->log().SetConsoleLevel(engine::LogLevel::Error);
    engine_->log().AddSink([this](engine::LogLevel level, std::string_view text) {
      if (level == engine::LogLevel::Error) errors.emplace_back(text);
    });
    if (auto error = app::StartGame(*engine_, "main")) throw std::runtime_error(*error);
    framework::LocalSave::SetInt("GuideFirstCustomer", 1);
    framework::LocalSave::SetInt(game::WorldMgr::CurIndex_SAVE_KEY, world);
    engine_->Frame(false);
    game::CarriageMgr::Instance().CheatAllUnlock();
    game::UpgradeMgr::Instance().CheatAllUnlock();
    game::CleanerMgr::Instance().CheatAllUnlock();
  }
  // The same, or null with the reason when this machine cannot draw offscreen.
  static std::unique_ptr<FullTrainViews> Make(int world, std::string& whyNot) {
    try {
      return std::make_unique<FullTrainViews>(world);
    } catch (const engine::PlatformError& error) {
      whyNot = std::string("no offscreen drawing here: ") + error.what();
      return nullptr;
    }
  }
  ~FullTrainViews() {
    engine_.reset();
    host_.reset();
    platform_.reset();
  }
  FullTrainViews(const FullTrainViews&) = delete;
  FullTrainViews& operator=(const FullTrainViews&) = delete;

  // Game time without drawing.
  void RunFor(double seconds) {
    const double end = engine_->time().time() + seconds;
    while (engine_->time().time() < end) engine_->Frame(false);
  }
  // Game time without drawing until the train is in that state, or the time is up; whether it got there.
  bool RunUntil(game::WorldMgr::TrainMoveState state, double seconds) {
    const double end = engine_->time().time() + seconds;
    while (game::WorldMgr::Instance().moveState != state && engine_->time().time() < end) engine_->Frame(false);
    return game::WorldMgr::Instance().moveState == state;
  }

  // Ends this stop as soon as the train may leave, rides a little and, as the developer panel's cheat does, comes
  // into the next station at once; whether it got there within `seconds` of game time.
  bool SkipToNextStation(double seconds) {
    if (!RunUntil(game::WorldMgr::TrainMoveState::Move, seconds)) return false;
    RunFor(kRideSeconds);
    framework::Send::SendMsg(framework::SendType::CheatEnterStation);
    engine_->Frame(false);
    return game::WorldMgr::Instance().moveState == game::WorldMgr::TrainMoveState::EnterStation;
  }

  // The light of that hour from now on; the light follows the clock's next minute.
  void SetHour(float secondsSinceMidnight) {
    game::DayTimeMgr::Instance().currentTime = secondsSinceMidnight;
    engine_->Frame(false);
  }

  // The stretch of track a drag can rest the camera on.
  [[nodiscard]] static float FirstDistance() { return game::NewCarriageViewMgr::StartPos; }
  [[nodiscard]] static float LastDistance() {
    return game::NewCarriageViewMgr::StartPos + game::NewCarriageViewMgr::Instance().MaxTruckLength + kBackMargin;
  }
  [[nodiscard]] static float NearestZoom() { return static_cast<float>(game::CameraMgr::Instance().minGraphicSize); }
  [[nodiscard]] static float WidestZoom() { return static_cast<float>(game::CameraMgr::Instance().maxGraphicSize); }

  // Closes whatever has popped up over the main screen, as the player does before dragging: with a third window
  // open the camera takes no input, so no such view can be dragged to.
  void DismissPopups() {
    auto& windows = framework::WindowMgr::Instance();
    const std::vector<std::string> open = windows.openList();
    if (open.size() <= game::CameraMgr::kMaxWindowsForInput) return;
    for (size_t at = game::CameraMgr::kMaxWindowsForInput; at < open.size(); ++at) windows.CloseWindow(open[at]);
    RunFor(kWindowCloseSeconds);
  }

  // Sets the camera down at rest over that distance and zoom, as a drag and a pinch leave it, and draws a frame.
  ViewCost Draw(float distance, float zoom) {
    DismissPopups();
    auto& camera = game::CameraMgr::Instance();
    camera.targetPos = distance;
    camera.OrSize = zoom;
    camera.PosLerp = 1;
    camera.targetViewVelocity = 0;
    if (engine::Camera* main = camera.MainCamera()) main->fieldOfView = zoom;
    engine_->Frame(false);  // the camera's late step moves it there
    engine_->Frame(true);
    const auto& stats = engine_->renderer()->stats();
    const bool night = std::abs(game::DayTimeMgr::Instance().currentTime - kNight) < 3600;
    return {distance, zoom, night, engine_->time().time(), stats.triangles, stats.drawCalls, stats.renderMs};
  }

  // Draws the last frame again as it stands, its HUD included, without a step of play: a moment held still.
  ViewCost Redraw(const ViewCost& view) {
    for (const engine::UiDrawList& list : engine_->ui().drawLists()) engine_->renderer()->SubmitUi(list);
    engine_->renderer()->Draw();
    const auto& stats = engine_->renderer()->stats();
    return {view.distance, view.zoom, view.night, view.seconds, stats.triangles, stats.drawCalls, stats.renderMs};
  }

  // Sees each view of a sweep as it is drawn; false stops the sweep there.
  using Visitor = std::function<bool(const ViewCost&)>;

  // Every view from the head of the train to past its end, `step` apart, at each of `zooms`; false when stopped.
  bool Sweep(float step, std::span<const float> zooms, const Visitor& visit) {
    for (const float zoom : zooms)
      for (float distance = FirstDistance(); distance <= LastDistance() + step / 2; distance += step)
        if (!visit(Draw(std::min(distance, LastDistance()), zoom))) return false;
    return true;
  }
  // The same, again and again for `seconds` of play with `gap` seconds between sweeps: what a stop costs from
  // moment to moment as a station's group walks onto the platform and queues with a mood bar over each head.
  bool SweepFor(double seconds, double gap, float step, std::span<const float> zooms, const Visitor& visit) {
    const double end = engine_->time().time() + seconds;
    while (engine_->time().time() < end) {
      if (!Sweep(step, zooms, visit)) return false;
      RunFor(gap);
    }
    return true;
  }
  std::vector<ViewCost> Sweep(float step, std::span<const float> zooms) {
    std::vector<ViewCost> costs;
    Sweep(step, zooms, Collect(costs));
    return costs;
  }
  std::vector<ViewCost> SweepFor(double seconds, double gap, float step, std::span<const float> zooms) {
    std::vector<ViewCost> costs;
    SweepFor(seconds, gap, step, zooms, Collect(costs));
    return costs;
  }

  // Writes the last drawn view as PNG.
  bool Shot(const std::filesystem::path& path) const { return engine_->renderer()->SavePng(path); }

  [[nodiscard]] engine::Engine& engine() { return *engine_; }

  std::vector<std::string> errors;

 private:
  static Visitor Collect(std::vector<ViewCost>& costs) {
    return [&costs](const ViewCost& view) {
      costs.push_back(view);
      return true;
    };
  }

  TempFolder folder_{"train-views"};
  std::unique_ptr<engine::Platform> platform_;
  std::unique_ptr<engine::FixedHost> host_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
