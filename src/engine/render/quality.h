// The quality settings the renderer obeys, chosen as a named level or set one by one. The renderer reads them at
// every frame; Apply passes the frame rate on to the platform. Until a level or settings are chosen, the default
// follows the device the renderer finds (FollowDevice).
#pragma once

#include <span>
#include <string_view>

namespace engine {

class Engine;

struct QualitySettings {
  int antiAliasing = 2;  // samples per pixel: 0 (off), 2 or 4
  // Smooths edges with a filter over the finished picture instead of more samples: cheaper where pixels cost
  // (a software rasteriser), softer. Taken anyway, whenever anti-aliasing is on, where the context cannot
  // multisample.
  bool fxaa = false;
  bool blobShadows = true;  // the discs under objects
  float renderScale = 1;    // the 3D scene is drawn at this fraction of the screen's size, then stretched
  int maxLights = 1;        // the sun; no other lights are drawn
  int vsyncCount = 1;       // display refreshes per frame: 1 runs at the screen's rate, 2 at half of it

  friend bool operator==(const QualitySettings&, const QualitySettings&) = default;
};

// Lights shaded per pixel, at every level: none. The mesh shader lights the sun at the vertices, and there is no
// other light to shade.
inline constexpr int kPixelLights = 0;

struct QualityLevel {
  std::string_view name;
  QualitySettings settings;
};

inline constexpr QualityLevel kQualityLevels[] = {
    {"Low", {.antiAliasing = 0, .blobShadows = false, .renderScale = 0.75f}},
    {"Medium", {.antiAliasing = 2}},
    {"High", {.antiAliasing = 4}},
};

// Whether GL_RENDERER names a rasteriser that runs on the processor, where every extra sample a pixel is paid in
// full.
[[nodiscard]] bool IsSoftwareRasteriser(std::string_view glRenderer);

class Quality {
 public:
  static constexpr int kDefaultLevel = 1;

  explicit Quality(Engine& engine) : engine_(&engine) {}
  ~Quality() = default;
  Quality(const Quality&) = delete;

  [[nodiscard]] static std::span<const QualityLevel> levels() { return kQualityLevels; }
  // Out-of-range levels and unknown names are ignored (with a warning).
  void SetLevel(int level);
  void SetLevel(std::string_view name);
  // Custom settings; the level then reads as the one they came from.
  void Set(const QualitySettings& settings);
  // Called by the renderer once it knows what draws. A software rasteriser takes about twice as long for the
  // default's two samples a pixel, so there the default leaves edges unsmoothed; a graphics card smooths them
  // nearly for free. A level or settings chosen before or after are kept.
  void FollowDevice(std::string_view glRenderer);
  [[nodiscard]] int level() const { return level_; }
  [[nodiscard]] std::string_view levelName() const { return kQualityLevels[level_].name; }
  [[nodiscard]] const QualitySettings& settings() const { return settings_; }

  void Apply();

 private:
  Engine* engine_;
  int level_ = kDefaultLevel;
  QualitySettings settings_ = kQualityLevels[kDefaultLevel].settings;
  bool chosen_ = false;
};

}  // namespace engine
