/*
 * Picks a device class from the screen's shape and, when it is the class this widget adapts to,
 * applies its scale and offset.
 */
#include "framework/window/safe_adapt.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace framework {

// 1536 by 2048 gives 0.75, a tablet; 1080 by 1920 gives 0.5625, a phone; exactly 0.5 counts as a
// tall phone. A height of 0 or less falls back to Phone before the division.
SafeAdapt::Device SafeAdapt::Classify(engine::ivec2 screen) {
  if (screen.y <= 0) return Device::Phone;
  const double aspect = static_cast<double>(screen.x) / static_cast<double>(screen.y);
  if (aspect > kIpadAspect) return Device::Ipad;
  if (aspect > kPhoneAspect) return Device::Phone;
  return Device::PhoneX;
}

void SafeAdapt::Awake() {
  engine::Engine& engine = engine::Engine::Current();
  auto* rect = Get<engine::RectTransform>();
  if (!rect) {
    if (AdaptDevice == Device::PhoneX) engine.log().Error("RectTransfrom is null!");
    return;
  }
  OriAnchoredPosition = rect->anchoredPosition;
  device = Classify(engine.device().screen);
  // Tested before AdaptDevice, so an ordinary phone gets scale 1 and no offset whatever
  // AdaptDevice says.
  if (device == Device::Phone) {
    transform().SetLocalScale(engine::vec3{1});
    rect->anchoredPosition = OriAnchoredPosition;
  } else if (device == AdaptDevice) {
    transform().SetLocalScale(engine::vec3{scale});
    rect->anchoredPosition = OriAnchoredPosition + AdaptMove;
  }
}

}  // namespace framework
