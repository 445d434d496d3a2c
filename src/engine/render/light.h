// The scene's light: one directional sun shining along the light's forward axis, a sky light that comes from
// above in `skyColor` and from below in `groundColor` (so shade is soft and never black), and optional fog.
// Only the first active light counts.
#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/roster.h"

namespace engine {

inline constexpr Color kSunColor{1, 0.96f, 0.88f, 1};
inline constexpr Color kSkyColor{0.66f, 0.74f, 0.86f, 1};
inline constexpr Color kGroundColor{0.46f, 0.42f, 0.38f, 1};
// Where the sun shines from when a scene has no light: high, from behind the viewer's left shoulder.
inline constexpr vec3 kDefaultSunDirection{0.35f, -0.8f, 0.5f};

struct Fog {
  Color color{0.8f, 0.86f, 0.95f, 1};
  float start = 40;  // distance from the camera where fog begins
  float end = 160;   // and where it hides everything
};

class Light final : public Component {
 public:
  Color color = kSunColor;
  float intensity = 1;
  Color skyColor = kSkyColor;
  Color groundColor = kGroundColor;
  float ambientIntensity = 1;
  std::optional<Fog> fog;

  // Unit vector the sunlight travels along.
  [[nodiscard]] vec3 direction() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Renderer;
  RosterSlot slot_;
};

}  // namespace engine
