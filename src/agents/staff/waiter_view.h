// A waiter: the staff agent who brings drinks to passengers in bed and tidies rubbish during the ride.
#pragma once

#include "agents/movement/ai_component.h"

namespace game {

class WaiterView : public AIComponent {};

}  // namespace game
