// The tap hand every tutorial step points with: the pooled "Click" of the folder "Other", parented under a canvas
// rectangle and moved each frame over the screen point of what the step points at.
#pragma once

#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class Object;
}

namespace game {

class GuideHand {
 public:
  static constexpr std::string_view kPoolFolder = "Other";
  static constexpr std::string_view kPoolName = "Click";

  // Whether a press on the hand stops there. The first tutorial reads every press itself and lets nothing through
  // to the paused world; the later guides point at things the player taps through the hand.
  enum class Taps { Catch, PassThrough };

  // Takes the hand from the pool and puts it under `bg`, at its centre.
  void Take(engine::Object& bg, Taps taps = Taps::Catch);
  // Over the screen point of `world`, seen through the main camera.
  void PointAt(engine::vec3 world);
  // Over a widget on a world canvas, where the layout has put it: at `spot`, a fraction of its rectangle from its
  // bottom left corner (the middle by default).
  void PointAtWidget(const engine::Object& widget, engine::vec2 spot = engine::vec2{0.5f});
  void SetShown(bool shown);
  // Back to the pool; nothing when it was never taken.
  void Return();
  [[nodiscard]] bool taken() const { return static_cast<bool>(obj); }

  engine::Handle<engine::Object> obj;
  engine::Handle<engine::Object> bg;
};

}  // namespace game
