/*
 * Turns pointer events into a pressed state and clicks, both gated by one walk up the object tree
 * that looks for a locked group.
 */
#include "engine/ui/button.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"

namespace engine {

bool Button::IsInteractable() const {
  if (!interactable) return false;
  for (const Object* at = &object(); at; at = at->parent())
    if (const auto* group = at->Get<CanvasGroup>(); group && group->isActiveAndEnabled() && !group->interactable)
      return false;
  return true;
}

void Button::Click() {
  // Checked again here, since a group may have been locked after the press.
  if (IsInteractable()) onClick.Invoke("Button.onClick");
}

void Button::OnPointerDown(PointerEventData& /*event*/) { pressed_ = IsInteractable(); }
void Button::OnPointerUp(PointerEventData& /*event*/) { pressed_ = false; }
void Button::OnPointerClick(PointerEventData& /*event*/) { Click(); }

// Drags and wheel turns are declined, so the event system offers them to a parent's handler.
bool Button::Handles(PointerEventType type) const {
  return type == PointerEventType::Down || type == PointerEventType::Up || type == PointerEventType::Click;
}

}  // namespace engine
