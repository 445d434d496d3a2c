/*
 * Gates a sequence by the passenger's start state: OnStart sets Failure on a mismatch, and
 * CanExecute then refuses the children.
 */
#include "agents/tasks/insert_state_sequence.h"

#include "engine/core/engine.h"

namespace game {

void InsertStateSequence::OnStart() {
  NewCustomerView* guest = Guest->get();
  if (!guest) {
    engine::Engine::Current().log().Error("customerView == null");
    executionStatus = engine::bt::TaskStatus::Failure;
    return;
  }
  // A mismatch leaves the start state untouched, so another sequence can still match it.
  if (guest->newCustomerInsetStart != NewCustomerInsetStart::None && guest->newCustomerInsetStart != CurState) {
    executionStatus = engine::bt::TaskStatus::Failure;
    return;
  }
  guest->newCustomerInsetStart = NewCustomerInsetStart::None;
}

bool InsertStateSequence::CanExecute() {
  return childIndex < childCount() && executionStatus != engine::bt::TaskStatus::Failure;
}

}  // namespace game
