// The engine: one host, one scene, and the modules that each frame runs in a fixed order:
//   input; starts; trigger contacts; pointer events (widgets first, then colliders); per-frame calls;
//   behaviour trees; routines; tweens; animators and particles; path answers; late calls; layout; drawing;
//   destruction.
// There is one engine at a time, reached by Engine::Current(). Everything it owns, the framework's singletons
// included, is torn down with it, so a process can start and quit the game many times.
#pragma once

#include <memory>

#include "engine/core/device.h"
#include "engine/core/handle.h"
#include "engine/core/host.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/services.h"
#include "engine/core/time.h"

namespace engine {

class Animation;
class Audio;
class Input;
class Navigation;
class Physics;
class Platform;
class Quality;
class Renderer;
class Resources;
class Routines;
class Scene;
class Store;
class Trees;
class Tweens;
class Ui;
class Workers;

class Engine {
 public:
  // `platform` is the window, its graphics and its sound device; without one the engine runs headless (no
  // drawing, no sound) with everything else the same.
  explicit Engine(Host& host, Platform* platform = nullptr);
  ~Engine();
  Engine(const Engine&) = delete;

  static Engine& Current();
  static bool Exists();

  [[nodiscard]] Host& host() const { return *host_; }
  [[nodiscard]] Platform* platform() const { return platform_; }
  [[nodiscard]] Registry& registry() { return registry_; }
  [[nodiscard]] Log& log() { return log_; }
  [[nodiscard]] Time& time() { return time_; }
  [[nodiscard]] Random& random() { return random_; }
  [[nodiscard]] const DeviceFacts& device() const { return device_; }
  [[nodiscard]] Services& services() { return services_; }
  [[nodiscard]] LayerNames& layers() { return layers_; }
  [[nodiscard]] Scene& scene() { return *scene_; }
  [[nodiscard]] Resources& resources() { return *resources_; }
  [[nodiscard]] Routines& routines() { return *routines_; }
  [[nodiscard]] Input& input() { return *input_; }
  [[nodiscard]] Physics& physics() { return *physics_; }
  [[nodiscard]] Ui& ui() { return *ui_; }
  [[nodiscard]] Trees& trees() { return *trees_; }
  [[nodiscard]] Tweens& tweens() { return *tweens_; }
  [[nodiscard]] Animation& animation() { return *animation_; }
  [[nodiscard]] Navigation& navigation() { return *navigation_; }
  [[nodiscard]] Store& store() { return *store_; }
  [[nodiscard]] Audio& audio() { return *audio_; }
  [[nodiscard]] Quality& quality() { return *quality_; }
  [[nodiscard]] Workers& workers() { return *workers_; }
  // Null when headless.
  [[nodiscard]] Renderer* renderer() { return renderer_.get(); }

  // Runs one frame. Drawing happens only when `draw` is set and there is a renderer.
  void Frame(bool draw = true);
  // How long the last frame's simulation and its drawing took, in milliseconds (drawing 0 when not drawn).
  struct FrameTimes {
    double stepMs = 0;
    double drawMs = 0;
  };
  [[nodiscard]] FrameTimes lastFrame() const { return lastFrame_; }

  // Application events, as a phone sends them. Losing focus pauses the game loop (the platform stops calling
  // Frame); the store is flushed then too.
  void SetFocus(bool focused);
  void SetPaused(bool paused);
  [[nodiscard]] bool focused() const { return focused_; }
  [[nodiscard]] bool paused() const { return paused_; }
  // The window's drawable size changed: the device facts follow (the whole screen is the safe area on a desktop).
  void SetScreen(ivec2 pixels);
  // The light haptic pulse, where the device has one; nothing headless.
  void Vibrate();
  // Asks the game to end: quit callbacks run, then the store is flushed. The caller stops calling Frame after.
  void Quit();
  [[nodiscard]] bool quitting() const { return quitting_; }

  // Runs a callback of game code; an exception is logged with `what` and swallowed, so the frame goes on.
  template <class F>
  void Guard(const char* what, F&& call) {
    try {
      call();
    } catch (const std::exception& error) {
      log_.Error("{}: {}", what, error.what());
    } catch (...) {
      log_.Error("{}: unknown exception", what);
    }
  }

 private:
  Host* host_;
  Platform* platform_;
  Registry registry_;  // first in, last out: every handle reads through it
  Log log_;
  Time time_;
  Random random_;
  DeviceFacts device_;
  LayerNames layers_;
  std::unique_ptr<Workers> workers_;  // before every module that hands them work, gone after them
  std::unique_ptr<Quality> quality_;
  std::unique_ptr<Store> store_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<Routines> routines_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<Physics> physics_;
  std::unique_ptr<Ui> ui_;
  std::unique_ptr<Trees> trees_;
  std::unique_ptr<Tweens> tweens_;
  std::unique_ptr<Animation> animation_;
  std::unique_ptr<Navigation> navigation_;
  std::unique_ptr<Audio> audio_;
  std::unique_ptr<Renderer> renderer_;
  Services services_;  // singletons: torn down before the scene and the modules they use
  FrameTimes lastFrame_;
  bool focused_ = true;
  bool paused_ = false;
  bool quitting_ = false;
};

}  // namespace engine
