// A sequence for a passenger that may join its trees part way: it runs its children only when the passenger's
// start state is None or the state this sequence stands for, and then clears the start state, so that a
// passenger made to start in bed skips the branches before the bed.
#pragma once

#include "agents/movement/shared_variables.h"
#include "engine/bt/task.h"

namespace game {

// Where a passenger joins its trees when it is made; new passengers start from the beginning (None).
enum class NewCustomerInsetStart { None = 0, GoSleep = 1, GoAction = 2, GoPushLuggage = 3, GoInto = 4 };

class InsertStateSequence : public engine::bt::Composite {
 public:
  InsertStateSequence() = default;
  explicit InsertStateSequence(NewCustomerInsetStart state) : CurState(state) {}

  void OnStart() override;
  bool CanExecute() override;

  SharedGuest Guest{"Guest"};
  NewCustomerInsetStart CurState = NewCustomerInsetStart::None;
};

}  // namespace game
