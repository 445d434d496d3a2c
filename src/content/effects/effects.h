// The pooled effects the framework plays: the coin burst and the rising income label over a paying object
// ("Prefab/Particles/FX_Money", "Prefab/Particles/FX_Income") and the sparkle burst of an upgrade
// ("Prefab/Particles/HealOnce"), and the mood bursts over passengers ("Prefab/Particles/" + emoji kind). Each
// gives itself back to the pool once it has played.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace engine {
class Engine;
}

namespace content {

// Holds a canvas group fully shown for `hold` seconds after each enable, then fades it out over `fade`.
class FadeAfter : public engine::Component {
 public:
  void OnEnable() override;
  void Update() override;

  float hold = 0.6f;
  float fade = 0.5f;
  float elapsed = 0;
};

// Pops the object's ScaleToAnim in from `from` each time it is enabled.
class PopOnEnable : public engine::Component {
 public:
  void OnEnable() override;

  float from = 0.5f;
};

// Keeps `prefix` in front of its label's text, whoever writes it: the income label reads "+12".
class PrefixText : public engine::Component {
 public:
  void LateUpdate() override;

  std::string prefix;
};

void AddEffects(engine::Engine& engine);

}  // namespace content
