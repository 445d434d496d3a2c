// The scene's light through the day. The sun (the child light "Directional Light_night") keeps its tint and takes
// its brightness from the clock: dark until 06:00, full from 09:00 to 16:00, dark again from 19:00. The sky light,
// fog and background go from the scene's day colours to a night blue with the same clock, bright enough that the
// train stays easy to read at midnight.
#pragma once

#include <optional>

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

  // The night's colours, which the day's (as the scene sets them) blend into.
  static constexpr engine::Color kNightSky{0.52f, 0.60f, 1.0f, 1};
  static constexpr engine::Color kNightGround{0.34f, 0.36f, 0.60f, 1};
  static constexpr engine::Color kNightBackground{0.10f, 0.14f, 0.30f, 1};
  static constexpr float kNightAmbient = 1.5f;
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
  void OnRefreshDayTime(const framework::Payload& objs);
  void OnWorldChange_View(const framework::Payload& objs);

  engine::Handle<engine::Light> dayLight;
  DayColors day_{};
};

}  // namespace game
