// The scene's light through the day. The sun (the child light "Directional Light_night") keeps its tint and takes
// its brightness from the clock: dark until 06:00, full from 09:00 to 16:00, dark again from 19:00. The sky light,
// fog and background go from the scene's day colours to the world model's own night with the same clock: dark
// enough to read as night, never so dark that the train is hard to read. What gives light shows it then: glowing
// vertices of lit meshes keep their colour, and the soft pools of light drawn in kNightGlowMaterial come up.
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/render/light.h"
#include "framework/bus/payload.h"
#include "framework/core/singleton.h"

namespace game {

class LightMgr : public framework::SingletonMonoBehavior<LightMgr> {
 public:
  static constexpr std::string_view kLightName = "Directional Light_night";
  static constexpr int OPEN_TIME = 6;
  static constexpr int ALL_OPEN_TIME = 9;
  static constexpr int START_CLOSE_TIME = 16;
  static constexpr int CLOSE_TIME = 19;

  // A world model's night, which the day's colours (as the scene sets them) blend into.
  struct Night {
    engine::Color sky;
    engine::Color ground;
    engine::Color background;
    float ambient;
  };
  // World model 1 meadow, 2 desert, 3 snow.
  [[nodiscard]] static const Night& NightOf(int model);
  // The shared material of the pools of light under lamps and in lit rooms: additive, black by day, coming up to
  // kNightGlow as the sun goes down. Content makes it; the light only sets its colour.
  static constexpr std::string_view kNightGlowMaterial = "Materials/NightGlow";
  static constexpr engine::Color kNightGlow{1, 0.78f, 0.45f, 1};
  // The sun never quite goes out: at brightness 0 it shines this much, as moonlight, so shapes keep their shading.
  static constexpr float kMoonlight = 0.3f;

  // After the passenger manager: finds the light and applies the brightness for the current time.
  void Init();
  void ClearMsg();
  void RefreshLightColor();
  // Brightness 0 (night) to 1 (day): the sun's value between moonlight and the scene's, and the sky between
  // night blue and the scene's.
  void SetLightColorV(float value);
  // The brightness at minutes since midnight, with the ramp's progress.
  struct Brightness {
    float value;
    float rate;
  };
  static Brightness BrightnessAt(int minutes);

  float lightValue = 1;
  float rate = 0;

 private:
  // The scene's colours, which full daylight shows.
  struct DayColors {
    engine::vec3 sun{0, 0, 1};  // hue, saturation, value
    engine::Color sky;
    engine::Color ground;
    float ambient;
    std::optional<engine::Fog> fog;
    std::optional<engine::Color> background;
  };

  void SetAmbient(float value);
  static void SetNightGlow(float value);
  void OnRefreshDayTime(const framework::Payload& objs);
  void OnWorldChange_View(const framework::Payload& objs);

  engine::Handle<engine::Light> dayLight;
  DayColors day_{};
};

}  // namespace game
