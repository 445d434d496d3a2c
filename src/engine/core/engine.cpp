/*
 * Builds the modules, drives them through each frame and takes them down again. The constructor
 * publishes the engine as current before making any module, and the destructor withdraws it after
 * the last one is gone. Focus, pause and quit calls act only on a change of state, telling the
 * components first and then the sound or the store.
 */
#include "engine/core/engine.h"

#include "engine/anim/animation.h"
#include "engine/audio/audio.h"
#include "engine/bt/trees.h"
#include "engine/core/resources.h"
#include "engine/core/routines.h"
#include "engine/core/scene.h"
#include "engine/core/workers.h"
#include "engine/input/input.h"
#include "engine/nav/navigation.h"
#include "engine/physics/physics.h"
#include "engine/platform/platform.h"
#include "engine/render/quality.h"
#include "engine/render/renderer.h"
#include "engine/store/store.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui.h"

namespace engine {
namespace {
Engine* current = nullptr;  // the one engine that exists now
}  // namespace

Engine::Engine(Host& host, Platform* platform)
    : host_(&host), platform_(platform), random_(host.Seed()), device_(host.Device()) {
  // Thrown before current is touched, so the first engine stays current; unwinding destroys this
  // one's registry_, which puts the previous registry back.
  if (current) throw std::logic_error("a second engine while one exists");
  current = this;
  workers_ = std::make_unique<Workers>(Workers::ThreadsFor(device_.processors));
  quality_ = std::make_unique<Quality>(*this);
  store_ = std::make_unique<Store>(*this);
  scene_ = std::make_unique<Scene>(*this);
  // Resources is handed a reference to the scene, so the scene must be made first.
  resources_ = std::make_unique<Resources>(*scene_);
  routines_ = std::make_unique<Routines>(time_);
  input_ = std::make_unique<Input>(*this);
  physics_ = std::make_unique<Physics>(*this);
  ui_ = std::make_unique<Ui>(*this);
  trees_ = std::make_unique<Trees>(*this);
  tweens_ = std::make_unique<Tweens>(*this);
  animation_ = std::make_unique<Animation>(*this);
  navigation_ = std::make_unique<Navigation>(*this);
  audio_ = std::make_unique<Audio>(*this);
  if (platform_) renderer_ = std::make_unique<Renderer>(*this, *platform_);
}

Engine::~Engine() {
  // The scene goes first, while every module its callbacks may use is whole; then the singletons, newest first;
  // then the modules in the reverse of their making.
  scene_.reset();
  services_.Clear();
  renderer_.reset();
  audio_.reset();
  navigation_.reset();
  animation_.reset();
  tweens_.reset();
  trees_.reset();
  ui_.reset();
  physics_.reset();
  input_.reset();
  routines_.reset();
  resources_.reset();
  store_.reset();
  quality_.reset();
  workers_.reset();
  current = nullptr;
}

Engine& Engine::Current() { return *current; }

bool Engine::Exists() { return current != nullptr; }

namespace {
double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}
}  // namespace

void Engine::Frame(bool draw) {
  const auto start = std::chrono::steady_clock::now();
  // The clock moves first, so the modules stepped below run on this frame's time.
  time_.Advance(host_->FrameSeconds());
  input_->BeginFrame();
  scene_->RunStarts();
  physics_->StepTriggers();
  ui_->DispatchPointer();
  scene_->RunUpdates();
  trees_->Step();
  routines_->Step();
  tweens_->Step();
  animation_->Step();
  navigation_->Step();
  scene_->RunLateUpdates();
  trees_->LateStep();
  const bool drawn = draw && renderer_;
  // Layout runs even when nothing is drawn; it is told which case holds.
  ui_->Layout(drawn);
  lastFrame_.drawMs = 0;
  if (drawn) {
    const auto drawing = std::chrono::steady_clock::now();
    renderer_->Draw();
    lastFrame_.drawMs = MillisecondsSince(drawing);
  }
  // Comes after drawing, so what was destroyed during this frame is still there for the steps
  // above.
  scene_->RunDestruction();
  input_->EndFrame();
  // A 10 ms frame with 6 ms of drawing gives a stepMs of 4; drawMs was zeroed above, so an undrawn
  // frame counts in full.
  lastFrame_.stepMs = MillisecondsSince(start) - lastFrame_.drawMs;
}

void Engine::SetFocus(bool focused) {
  if (focused_ == focused) return;
  focused_ = focused;
  scene_->Broadcast([&](Component& c) { Guard("OnApplicationFocus", [&] { c.OnApplicationFocus(focused); }); });
  // Sound plays only when focused and not paused: regaining focus while paused_ is true still
  // passes true here.
  audio_->PauseAll(!focused_ || paused_);
  if (!focused) store_->Flush();
}

void Engine::SetPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  scene_->Broadcast([&](Component& c) { Guard("OnApplicationPause", [&] { c.OnApplicationPause(paused); }); });
  audio_->PauseAll(!focused_ || paused_);
}

void Engine::SetScreen(ivec2 pixels) {
  // A zero or negative size is dropped and the last good one kept.
  if (pixels.x <= 0 || pixels.y <= 0 || pixels == device_.screen) return;
  device_.screen = pixels;
  device_.safeArea = {0, 0, static_cast<float>(pixels.x), static_cast<float>(pixels.y)};
}

void Engine::Vibrate() {
  if (platform_) platform_->Vibrate();
}

void Engine::Quit() {
  if (quitting_) return;
  // Set before the callbacks, so one that calls Quit itself returns at once instead of recursing.
  quitting_ = true;
  scene_->Broadcast([&](Component& c) { Guard("OnApplicationQuit", [&] { c.OnApplicationQuit(); }); });
  store_->Flush();
}

}  // namespace engine
