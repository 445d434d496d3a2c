// The look of a buy button that a short wallet cannot pay: the template's own colours while it can, the locked
// grey face and lip with a red price while it cannot, so that the player sees it before tapping. Only the look:
// the button still takes the tap, and what a short wallet does is the buyer's to say.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace game {

class PriceTone {
 public:
  PriceTone() = default;
  // `button` carries the face and its lip; `price`, the label of the price on it, may be missing.
  PriceTone(engine::Object* button, engine::Text* price);

  void Show(bool affordable);

 private:
  engine::Handle<engine::Image> face_;
  engine::Handle<engine::ShadowEffect> lip_;
  engine::Handle<engine::Text> price_;
  engine::Color openFace_{1};
  engine::Color openLip_{1};
  engine::Color openPrice_{1};
};

}  // namespace game
