/*
 * Runs the game's window through SDL: opens it with an OpenGL ES 3 context, feeds its events to
 * the engine, paces the frames and plays short vibrations. The constructor brings up video,
 * window, sound probe and rumble devices in that order; only the video and window steps throw,
 * while missing sound or rumble is merely recorded. PumpEvents passes each SDL event to Handle,
 * which turns it into engine input, focus, pause or size changes. Present swaps the buffers and
 * sleeps if the frame came too early. SDL's handles live in Platform::Sdl, whose destructor also
 * tidies up after a constructor that threw.
 */
#include "engine/platform/platform.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <fmt/format.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/platform/driver_allocations.h"

namespace engine {
namespace {

constexpr ivec2 kSmallestWindow{180, 320};  // a window dragged smaller still shows a readable screen
constexpr int kTitleBarPoints = 40;         // left free above a window that had to shrink
constexpr float kDefaultDpi = 96;
constexpr int kDefaultRefreshHz = 60;
// Present holds frames this share of a refresh apart: never slower than a swap that waited for the screen.
constexpr double kPacingSlack = 0.95;
constexpr float kPulseStrength = 0.3f;
constexpr Uint32 kPulseMilliseconds = 20;
constexpr Uint16 kRumbleMax = 0xFFFF;

// SDL keeps only its latest error message, so call this right after the failure, before another
// SDL call can replace it.
std::string SdlError(std::string_view what) { return std::string(what) + ": " + SDL_GetError(); }

// Asks for OpenGL ES 3.0 with a depth buffer, and multisampling when `samples` is not 0.
void RequestContext(int samples) {
  // Clears what an earlier request may have left. SDL reads these attributes when it creates the
  // window and the context, so they must be set before both.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
}

// "OpenGL ES 3.2 Mesa ..." -> 3; 0 for anything that is not OpenGL ES.
int EsMajorVersion() {
  // Null when no context is current, so this is of use only after SDL_GL_MakeCurrent.
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  constexpr std::string_view kPrefix = "OpenGL ES ";
  if (!version || !std::string_view(version).starts_with(kPrefix)) return 0;
  // Reading stops at the first character that is not a digit, here the dot after the major
  // version.
  return std::atoi(version + kPrefix.size());
}

// SDL falls back to drawing nowhere when it finds no display; that counts only when it was asked for.
bool HasDisplay() {
  if (SDL_getenv("SDL_VIDEODRIVER")) return true;
  // The driver is known only once video has been initialised, so SDL_Init must come first.
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  return driver != "offscreen" && driver != "dummy" && driver != "evdev";
}

ivec2 UsableScreen() {
  SDL_Rect usable;
  // With this fallback FitWindow finds that the preferred portrait size fits exactly and leaves it
  // alone.
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return kPortrait;
  return {usable.w, usable.h};
}

// Whether the default sound device opens; the audio module opens it for real.
bool ProbeAudio() {
  // On success the audio subsystem stays initialised and only the device is closed; on failure the
  // subsystem is shut down again.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec wanted{};
  wanted.freq = 44100;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 2;
  wanted.samples = 1024;
  // Allows no changes to the format, so SDL converts where the hardware differs. The device opens
  // paused, so the probe makes no sound.
  SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  SDL_CloseAudioDevice(device);
  return true;
}

}  // namespace

// Shrinks the window to the usable area and keeps its proportions; it never enlarges. A preferred
// 400x800 on a usable 1000x440 leaves 440 - 40 = 400 points of height, so the scale is min(2.5,
// 0.5) = 0.5 and the window 200x400.
ivec2 FitWindow(ivec2 preferred, ivec2 usable) {
  if (preferred.x <= usable.x && preferred.y <= usable.y) return preferred;
  // At least 1, so that a very low screen cannot make the scale zero or negative.
  const float room = static_cast<float>(std::max(usable.y - kTitleBarPoints, 1));
  const float scale =
      std::min(static_cast<float>(usable.x) / static_cast<float>(preferred.x), room / static_cast<float>(preferred.y));
  return {std::max(1, static_cast<int>(std::floor(static_cast<float>(preferred.x) * scale))),
          std::max(1, static_cast<int>(std::floor(static_cast<float>(preferred.y) * scale)))};
}

// Owns all SDL handles of the platform. A null handle means that it was not opened, and functions
// that close one early must set it back to null, or the destructor would close it twice.
struct Platform::Sdl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  // What the driver granted for the window, read back after it opened.
  int samples = 0;
  bool audio = false;
  SDL_GameController* controller = nullptr;  // with rumble
  SDL_Haptic* haptic = nullptr;              // with rumble, when there is no such controller
  std::chrono::steady_clock::time_point lastPresent;
  int refreshRate = kDefaultRefreshHz;

  // The context goes before its window, and SDL_Quit comes last because the calls above still need
  // SDL. The null checks matter when the platform's constructor threw halfway.
  ~Sdl() {
    if (haptic) SDL_HapticClose(haptic);
    if (controller) SDL_GameControllerClose(controller);
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }

  void OpenWindow(const WindowSettings& settings);
  bool TryOpenWindow(const WindowSettings& settings, ivec2 size, int wantSamples);
  void OpenHaptics();
  void OpenController(int joystick);
};

void Platform::Sdl::OpenWindow(const WindowSettings& settings) {
  // A size from the settings is taken as it is; only the default portrait size is fitted to the
  // screen.
  const ivec2 size = settings.size.value_or(FitWindow(kPortrait, UsableScreen()));
  // No samples on the window's own buffer: the renderer smooths edges in buffers of its own, as the quality
  // level says, and a multisampled window would cost one more full-screen pass every frame.
  if (!TryOpenWindow(settings, size, 0)) {
    throw PlatformError(SdlError("no OpenGL ES 3.0"));
  }
  // The minimum must not exceed the starting size, or a window asked for at 100x100 would be
  // forced to grow.
  SDL_SetWindowMinimumSize(window, std::min(kSmallestWindow.x, size.x), std::min(kSmallestWindow.y, size.y));
  SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
  SDL_GL_SetSwapInterval(1);  // where the driver refuses, Present holds the rate itself
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(window);
  // A rate of 0 means that SDL does not know it; the default then stays, which also keeps Present
  // from dividing by zero.
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
    refreshRate = mode.refresh_rate;
  }
}

// Leaves either a current context of version 3 or later, or both handles null, so a failed try can
// be followed by another or by the destructor.
bool Platform::Sdl::TryOpenWindow(const WindowSettings& settings, ivec2 size, int wantSamples) {
  RequestContext(wantSamples);
  constexpr Uint32 kFlags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  window =
      SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, kFlags);
  if (window) context = SDL_GL_CreateContext(window);
  // A driver may hand out a context older than the one asked for, so the version is checked on the
  // live context.
  if (context && SDL_GL_MakeCurrent(window, context) == 0 && EsMajorVersion() >= 3) return true;
  if (context) SDL_GL_DeleteContext(context);
  if (window) SDL_DestroyWindow(window);
  context = nullptr;
  window = nullptr;
  return false;
}

// Takes the first game controller with rumble, and looks for a separate haptic device only if
// there is none. Finding neither is no error.
void Platform::Sdl::OpenHaptics() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
    for (int i = 0; i < SDL_NumJoysticks() && !controller; ++i) OpenController(i);
  }
  if (controller || SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return;
  for (int i = 0; i < SDL_NumHaptics() && !haptic; ++i) {
    haptic = SDL_HapticOpen(i);
    // A device that opens may still lack the simple rumble effect, which also has to be
    // initialised before Vibrate can play it.
    if (haptic && (SDL_HapticRumbleSupported(haptic) != SDL_TRUE || SDL_HapticRumbleInit(haptic) != 0)) {
      SDL_HapticClose(haptic);
      haptic = nullptr;
    }
  }
}

// Takes a device index, not an instance id. The first controller with rumble is kept: later ones
// are passed over while it is held, and one without rumble is closed again.
void Platform::Sdl::OpenController(int joystick) {
  if (controller || !SDL_IsGameController(joystick)) return;
  controller = SDL_GameControllerOpen(joystick);
  if (controller && !SDL_GameControllerHasRumble(controller)) {
    SDL_GameControllerClose(controller);
    controller = nullptr;
  }
}

// Does nothing where no window could appear: under the drawing-nowhere drivers, or with neither an
// X11 nor a Wayland display named.
void ShowFatalMessage(std::string_view title, std::string_view text) {
  const std::string_view driver = SDL_getenv("SDL_VIDEODRIVER") ? SDL_getenv("SDL_VIDEODRIVER") : "";
  if (driver == "offscreen" || driver == "dummy") return;
  if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) return;
  // The copies add the terminating null that SDL needs and a string_view does not promise.
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, std::string(title).c_str(), std::string(text).c_str(), nullptr);
}

// Asks glibc to give freed heap memory back to the system; with other C libraries this does
// nothing.
void ReleaseFreeMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

// If a step throws, the platform's own destructor does not run, but the finished sdl_ member is
// destroyed and releases what was opened so far.
Platform::Platform(const WindowSettings& settings) : sdl_(std::make_unique<Sdl>()) {
  // Held to the end of the constructor, so it covers making the context. In ordinary builds it is
  // an empty struct, hence the attribute.
  [[maybe_unused]] const DriverAllocations driver;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) throw PlatformError(SdlError("no display"));
  if (!HasDisplay()) throw PlatformError("no display (SDL_VIDEODRIVER=offscreen runs without one)");
  SDL_DisableScreenSaver();  // the screen stays awake while the game runs, as on a phone
  sdl_->OpenWindow(settings);
  sdl_->audio = ProbeAudio();
  sdl_->OpenHaptics();
  sdl_->lastPresent = std::chrono::steady_clock::now();
}

// Defined here because destroying sdl_ needs the complete Sdl type.
Platform::~Platform() = default;

ivec2 Platform::windowSize() const {
  ivec2 size;
  SDL_GetWindowSize(sdl_->window, &size.x, &size.y);
  return size;
}

// In pixels, while windowSize is in window units; on a high-density screen the two differ, and
// ToScreen converts between them.
ivec2 Platform::drawableSize() const {
  ivec2 size;
  SDL_GL_GetDrawableSize(sdl_->window, &size.x, &size.y);
  return size;
}

float Platform::dpi() const {
  float dpi = 0;
  const int display = SDL_GetWindowDisplayIndex(sdl_->window);
  // Some displays report no density or a zero one; callers get a positive value either way.
  if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || dpi <= 0) return kDefaultDpi;
  return dpi;
}

std::string Platform::Describe() const {
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const ivec2 window = windowSize();
  const ivec2 drawable = drawableSize();
  return fmt::format("{} video, {}, window {}x{}, drawing {}x{}, {} samples, {}, {}", SDL_GetCurrentVideoDriver(),
                     version ? version : "?", window.x, window.y, drawable.x, drawable.y, samples(),
                     hasAudio() ? "sound" : "no sound", hasHaptics() ? "haptics" : "no haptics");
}

int Platform::refreshRate() const { return sdl_->refreshRate; }
int Platform::samples() const { return sdl_->samples; }
bool Platform::hasAudio() const { return sdl_->audio; }
bool Platform::hasHaptics() const { return sdl_->controller || sdl_->haptic; }

// With `wait` it blocks until one event arrives, then drains whatever else is queued; without it,
// it returns at once when the queue is empty.
void Platform::PumpEvents(Engine& engine, bool wait) {
  SDL_Event event;
  if (wait && SDL_WaitEvent(&event)) Handle(engine, event);
  while (SDL_PollEvent(&event)) Handle(engine, event);
}

void Platform::Handle(Engine& engine, const SDL_Event& event) {
  Input& input = engine.input();
  switch (event.type) {
    case SDL_QUIT:  // the last window closed, SIGINT or SIGTERM
      engine.Quit();
      break;
    case SDL_WINDOWEVENT:
      HandleWindow(engine, event.window.event);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // The left button plays the part of the single finger; other buttons are ignored.
      if (event.button.button != SDL_BUTTON_LEFT) break;
      input.InjectPointer(event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                          ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      break;
    case SDL_MOUSEMOTION:
      // Movement counts only while the left button is held, so hovering sends nothing.
      if ((event.motion.state & SDL_BUTTON_LMASK) == 0) break;
      input.InjectPointer(PointerPhase::Moved,
                          ToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
      break;
    case SDL_MOUSEWHEEL: {
      // Systems with natural scrolling report the direction as flipped; negating it gives the
      // steps one meaning everywhere.
      const float steps =
          event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.preciseY : event.wheel.preciseY;
      const vec2 at = ToScreen(static_cast<float>(event.wheel.mouseX), static_cast<float>(event.wheel.mouseY));
      // A purely sideways scroll has no vertical steps and is dropped.
      if (steps != 0) input.InjectWheel(steps, at);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Only real presses and releases pass; the repeats of a held key do not.
      if (event.key.repeat) break;
      const bool down = event.type == SDL_KEYDOWN;
      if (down && event.key.keysym.sym == SDLK_q && (event.key.keysym.mod & KMOD_CTRL)) {
        engine.Quit();  // the desktop's habit; a phone has no such key
        break;
      }
      const char* name = SDL_GetKeyName(event.key.keysym.sym);
      // SDL returns an empty name for keys that it cannot name.
      if (name && *name) input.InjectKey(name, down);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // In this event `which` is a device index, as OpenController expects; in the removal event
      // below it is an instance id.
      sdl_->OpenController(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      // Another pad may be the one unplugged, so the ids are compared before ours is closed.
      if (sdl_->controller &&
          SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(sdl_->controller)) == event.cdevice.which) {
        SDL_GameControllerClose(sdl_->controller);
        sdl_->controller = nullptr;
      }
      break;
    default:
      break;
  }
}

void Platform::HandleWindow(Engine& engine, int what) {
  switch (what) {
    case SDL_WINDOWEVENT_CLOSE:
      engine.Quit();
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focused_ = false;
      engine.input().InjectReleaseAll();  // a press held as focus went would never see its release
      engine.SetFocus(false);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      focused_ = true;
      engine.SetFocus(true);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      minimised_ = true;
      engine.SetPaused(true);
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
      minimised_ = false;
      engine.SetPaused(false);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // The event carries the size in window units, but the engine is given pixels, so the
      // drawable size is asked for anew.
      engine.SetScreen(drawableSize());
      break;
    default:
      break;
  }
}

vec2 Platform::ToScreen(float x, float y) const {
  // Read afresh on each call, so a resize or a move to a screen of another density takes effect at
  // once. The lower limit of 1 below guards the division. For a 400x800 window drawn at 800x1600,
  // the mouse at (0, 0) maps to (0.5, 799.5) * 2 = (1, 1599).
  const vec2 window = windowSize();
  const vec2 scale = vec2(drawableSize()) / glm::max(window, vec2(1));
  // The centre of the mouse's pixel, with y turned to start at the bottom.
  return vec2(x + 0.5f, window.y - (y + 0.5f)) * scale;
}

void Platform::Present() {
  SDL_GL_SwapWindow(sdl_->window);
  using Clock = std::chrono::steady_clock;
  // Measured after the swap, so time spent waiting for the screen counts. At 60 Hz the period is
  // 0.95 / 60 s, about 15.8 ms: a swap that returns after 16.7 ms adds no sleep, one that returns
  // after 2 ms sleeps about 13.8 ms.
  const auto since = Clock::now() - sdl_->lastPresent;
  // A target of 0 or less means the screen's own rate, and a target above that rate is capped to
  // it.
  const int rate = targetFrameRate_ > 0 ? std::min(targetFrameRate_, sdl_->refreshRate) : sdl_->refreshRate;
  const std::chrono::duration<double> period(kPacingSlack / rate);
  if (since < period) std::this_thread::sleep_for(period - since);
  // Taken after the sleep, so the next frame is measured from the moment this one was really done.
  sdl_->lastPresent = Clock::now();
}

// Prefers the controller to the haptic device, as OpenHaptics does, and does nothing when neither
// is open.
void Platform::Vibrate() {
  if (sdl_->controller) {
    // Controllers take a 16-bit level: 65535 * 0.3 gives 19660. The haptic call below takes the
    // fraction itself.
    constexpr auto kLevel = static_cast<Uint16>(kRumbleMax * kPulseStrength);
    SDL_GameControllerRumble(sdl_->controller, kLevel, kLevel, kPulseMilliseconds);
  } else if (sdl_->haptic) {
    SDL_HapticRumblePlay(sdl_->haptic, kPulseStrength, kPulseMilliseconds);
  }
}

}  // namespace engine
