// A button: presses, clicks and the pressed look. While pressed it gives way, drawn slightly smaller about its
// centre; a click (press and release on the button without dragging) calls every onClick callback in order.
// A button inside a scroll view still lets the view be dragged: the drag goes to the view and the press ends
// without a click.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/listeners.h"
#include "engine/ui/pointer.h"

namespace engine {

class Button final : public Component, public PointerHandler {
 public:
  static constexpr float kPressedScale = 0.94f;

  bool interactable = true;
  float pressedScale = kPressedScale;
  Listeners<> onClick;

  // Interactable itself and under no locked CanvasGroup.
  [[nodiscard]] bool IsInteractable() const;
  [[nodiscard]] bool pressed() const { return pressed_; }
  // Runs the click as if the player had tapped the button (no effect when it is not interactable).
  void Click();

  void OnPointerDown(PointerEventData& event) override;
  void OnPointerUp(PointerEventData& event) override;
  void OnPointerClick(PointerEventData& event) override;
  [[nodiscard]] bool Handles(PointerEventType type) const override;
  void OnDisable() override { pressed_ = false; }

 private:
  bool pressed_ = false;
};

}  // namespace engine
