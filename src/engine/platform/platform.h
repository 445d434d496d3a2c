// The window, its OpenGL ES 3 context, the event pump, the sound device and the haptic pulse, on SDL2. Only
// this folder speaks to the operating system's windowing and sound.
//
// It is made before the engine and handed to it; the main loop then reads:
//
//   while (!engine.quitting()) {
//     platform.PumpEvents(engine, /*wait=*/!platform.active());
//     if (platform.active() && !engine.quitting()) { engine.Frame(); platform.Present(); }
//   }
//
// While the window is unfocused or minimised the game behaves as a phone app in the background: the loop
// blocks in the pump, so there are no frames and no CPU is spent.
//
// SDL_VIDEODRIVER=offscreen gives a real context without a display (play-tests, CI).
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/math.h"

union SDL_Event;

namespace engine {

class Engine;

// No display, or no OpenGL ES 3.0: the game cannot run. The text says which, for the one line the user sees.
class PlatformError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct WindowSettings {
  std::string title;
  // In window points; without it the window is kPortrait, or the largest 9:16 window that fits the screen.
  std::optional<ivec2> size;
};

// The default window: portrait, 9:16.
inline constexpr ivec2 kPortrait{540, 960};

// The largest window of `preferred`'s shape, no larger than `preferred`, that fits `usable` (the screen less its
// panels) with room left for a title bar.
ivec2 FitWindow(ivec2 preferred, ivec2 usable);

// Shows why the game cannot start in a message box, for a player who started it from a desktop launcher and sees
// no standard error. Nothing without a display to show it on (no DISPLAY or WAYLAND_DISPLAY, or SDL_VIDEODRIVER
// offscreen or dummy, as in tests and play-tests).
void ShowFatalMessage(std::string_view title, std::string_view text);

// Hands the memory the allocator holds free back to the system. Whether a large buffer's pages go back when it is
// freed depends on the allocator's thresholds at the time it was made; call this after letting a few go.
void ReleaseFreeMemory();

class Platform {
 public:
  // Throws PlatformError.
  explicit Platform(const WindowSettings& settings);
  ~Platform();
  Platform(const Platform&) = delete;

  [[nodiscard]] ivec2 windowSize() const;
  // Pixels to draw into; larger than windowSize() on a HiDPI screen.
  [[nodiscard]] ivec2 drawableSize() const;
  [[nodiscard]] float dpi() const;
  // Samples per pixel of the default framebuffer: 4 when multisampling was granted, else 0.
  [[nodiscard]] int samples() const;
  // Whether a sound device opened; without one the game is silent and otherwise the same.
  [[nodiscard]] bool hasAudio() const;
  [[nodiscard]] bool hasHaptics() const;
  // One line for the log: driver, OpenGL ES version, sizes, samples, sound and haptics.
  [[nodiscard]] std::string Describe() const;
  // Focused and not minimised: frames should run.
  [[nodiscard]] bool active() const { return focused_ && !minimised_; }

  // Hands the window's events to the engine: touch, wheel and keys to its input; focus, minimising, closing,
  // SIGINT and SIGTERM to its application events. With `wait` it first blocks until an event arrives.
  void PumpEvents(Engine& engine, bool wait);
  // Shows the frame just drawn. Waits for the screen's refresh, or holds that rate where swapping does not wait;
  // never faster than the target frame rate.
  void Present();
  // How many times a second the window's screen refreshes.
  [[nodiscard]] int refreshRate() const;
  // At most this many frames a second; 0 for the screen's own rate.
  void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }
  // A light impact pulse on a controller or haptic device; nothing where there is none.
  void Vibrate();

 private:
  struct Sdl;  // SDL's handles, kept out of this header

  void Handle(Engine& engine, const SDL_Event& event);
  void HandleWindow(Engine& engine, int what);
  [[nodiscard]] vec2 ToScreen(float x, float y) const;

  std::unique_ptr<Sdl> sdl_;
  int targetFrameRate_ = 0;
  bool focused_ = true;
  bool minimised_ = false;
};

}  // namespace engine
