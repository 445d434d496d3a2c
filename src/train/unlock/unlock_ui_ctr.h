// The panel behind the last carriage that offers the next carriage to buy.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace game {

class CarriageInfo;

class UnlockUICTR {
 public:
  explicit UnlockUICTR(engine::Object& ui) : UI(&ui) {}
  // Follows the end of the train; every frame of the ride cycle.
  void UpdatePos() {}
  // Picks the offer and shows or hides the panel.
  void Refresh() {}

  // The cheapest locked carriage of the loaded world; null when all are bought.
  [[nodiscard]] CarriageInfo* GetNextUnlockInfo() const { return nullptr; }
  [[nodiscard]] bool IsUnlockUIInCameraView() const { return false; }
  void FocusUnlockUI() {}

  engine::Handle<engine::Object> UI;
  bool inGuideMode = false;
};

}  // namespace game
