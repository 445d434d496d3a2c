// The enabled members of one kind (colliders, walking agents) that a module visits. Members keep their own place
// in the list, so joining and leaving cost no search; the order changes when one leaves.
#pragma once

#include <vector>

namespace engine {

// A field of a component that its copies do not take over: a copy starts with `Initial`. For bookkeeping that
// belongs to the live original, such as its place in a roster or the number of its pending search.
template <class T, T Initial>
struct Fresh {
  T value = Initial;
  Fresh() = default;
  Fresh(const Fresh& /*original*/) {}
  Fresh& operator=(const Fresh& /*original*/) { return *this; }
};

using RosterSlot = Fresh<int, -1>;

template <class T>
class Roster {
 public:
  void Join(T& member, RosterSlot& slot) {
    if (slot.value >= 0) return;
    slot.value = static_cast<int>(members_.size());
    members_.push_back(&member);
  }
  // `slotOf` gives the slot of another member, to move the last member into the gap.
  template <class SlotOf>
  void Leave(RosterSlot& slot, SlotOf&& slotOf) {
    if (slot.value < 0) return;
    T* last = members_.back();
    members_[static_cast<size_t>(slot.value)] = last;
    slotOf(*last).value = slot.value;
    members_.pop_back();
    slot.value = -1;
  }
  [[nodiscard]] const std::vector<T*>& members() const { return members_; }

 private:
  std::vector<T*> members_;
};

}  // namespace engine
