// The "Cleaning Schedule" bubble over a tapped rubbish: fills from empty to full over the clean's duration, then
// goes back to the pool by itself.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Image;
}

namespace game {

class CleaningScheduleProxy : public engine::Component {
 public:
  void Play(float seconds);
  void Update() override;

  engine::Handle<engine::Image> imgFill;
  float duration = 0;
  float timer = 0;
};

}  // namespace game
