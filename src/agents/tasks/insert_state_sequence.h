// A sequence for a passenger that may join its trees part way: it runs its children only when the passenger's
// start state is None or the state this sequence stands for, and then clears the start state, so that a
// passenger made to start in bed skips the branches before the bed.
#pragma once

#include "agents/movement/shared_variables.h"
#include "agents/passengers/new_customer_view.h"
#include "engine/bt/task.h"

namespace game {

class InsertStateSequence : public engine::bt::Composite {
 public:
  InsertStateSequence() = default;
  explicit InsertStateSequence(NewCustomerInsetStart state) : CurState(state) {}

  void OnStart() override;
  bool CanExecute() override;

  SharedGuest Guest{var::Guest};
  NewCustomerInsetStart CurState = NewCustomerInsetStart::None;
};

}  // namespace game
