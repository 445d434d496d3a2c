// Moves and shrinks a widget on screens of one shape, once, when it wakes: tall phones and tablets get their own
// placement, ordinary phones keep the template's.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace framework {

class SafeAdapt : public engine::Component {
 public:
  enum class Device { Phone = 0, PhoneX = 1, Ipad = 2 };
  static constexpr double kIpadAspect = 0.7;
  static constexpr double kPhoneAspect = 0.5;

  // By width / height: above 0.7 a tablet, above 0.5 a phone, else a tall phone.
  [[nodiscard]] static Device Classify(engine::ivec2 screen);

  void Awake() override;

  Device device = Device::Phone;
  Device AdaptDevice = Device::Ipad;
  engine::vec2 AdaptMove{0};
  float scale = 0.75f;
  engine::vec2 OriAnchoredPosition{0};
};

}  // namespace framework
