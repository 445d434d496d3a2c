// The animator triggers every agent template knows. A member's name is the trigger's name, so the names are data:
// SetAnimTrigger passes EnumName(value) to the animator.
#pragma once

#include "framework/core/enum_names.h"

namespace game {

// clang-format off
#define GAME_CUSTOMER_ANIMS(X)                                                                     \
  X(None, 0) X(Idle, 1) X(Look, 2) X(Move, 3) X(WCSit, 4) X(WCWash, 5) X(BarSit, 6) X(BarDrink, 7) \
  X(Sleep, 8) X(Eat, 9) X(Shake, 10) X(Clear, 11) X(Clap, 12) X(SReading, 13) X(SListen, 14)       \
  X(SCall, 15) X(SThinking, 16) X(Tellers_Talking, 17) X(BathTakeDown, 18) X(Bath, 19)             \
  X(BathTakeUp, 20) X(PC_Play, 21) X(RestSeting_Book, 22) X(SeeMovie, 23) X(Sit_Listen, 24)        \
  X(Sit_Sleep, 25) X(Sit_Reading, 26) X(Sit_JustSit, 27) X(DrinkingTea, 28) X(TakeTea, 29)
// clang-format on
FRAMEWORK_ENUM(CustomerAnim, GAME_CUSTOMER_ANIMS)

// Where a waypoint lies; callers pass it, walking treats both alike.
enum class PathRange { Out = 0, InTrain = 1 };

}  // namespace game
