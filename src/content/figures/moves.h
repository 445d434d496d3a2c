// How every figure moves: one animator controller for passengers, the VIP and the staff. The base layer has a
// state for each CustomerAnim trigger (fired by name) and the staff's named states (played directly); layer 1
// carries something in the right hand held out in front (a tray, a cup), layer 2 drinks from the left hand.
// The walk plays at the float "MoveAnimSpeed".
#pragma once

#include <memory>

#include "engine/anim/controller.h"

namespace content::figures {

inline constexpr int kCarryLayer = 1;
inline constexpr int kDrinkLayer = 2;

// Built once and shared by every figure.
[[nodiscard]] std::shared_ptr<const engine::AnimatorController> FigureController();

}  // namespace content::figures
