// Darkens a list of shared materials a little each minute of real time, down to a floor that the player's A/B
// variant sets (its light rate times 0.15 below each start colour). Disabling it puts the start colours back;
// made again, it starts from the colours the materials then have.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/material.h"
#include "framework/time/update_timer.h"

namespace game {

class MaterialColorChangeByTime : public engine::Component {
 public:
  static constexpr float ORIGINAL_MAX_BRIGHTNESS_REDUCTION = 0.15f;
  static constexpr float kStepSeconds = 60;
  // The first variant's rate, used when the player has no variant.
  static constexpr float kFirstVariantRate = 1.2f;

  void Awake() override;
  void Update() override;
  void OnDisable() override;

  std::vector<std::shared_ptr<engine::Material>> materials;  // scene data
  // Takes one step at once and restarts the period; cleared when taken.
  bool FurceChange = false;
  int CurVersionReduce = 3;  // hundredths of value a step
  int HasPassMin = 0;

 private:
  void Step();
  static float VariantRate();

  std::vector<engine::vec3> LogInitColor;  // hue, saturation, value
  framework::UpdateTimer updateTimer{kStepSeconds};
};

}  // namespace game
