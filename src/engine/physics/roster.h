// The enabled members of one kind (colliders, walking agents) that a module visits. Members keep their own place
// in the list, so joining and leaving cost no search; the order changes when one leaves.
#pragma once

#include <vector>

namespace engine {

template <class T>
class Roster {
 public:
  void Join(T& member, int& slot) {
    if (slot >= 0) return;
    slot = static_cast<int>(members_.size());
    members_.push_back(&member);
  }
  // `slotOf` gives the place field of another member, to move the last member into the gap.
  template <class SlotOf>
  void Leave(int& slot, SlotOf&& slotOf) {
    if (slot < 0) return;
    T* last = members_.back();
    members_[static_cast<size_t>(slot)] = last;
    slotOf(*last) = slot;
    members_.pop_back();
    slot = -1;
  }
  [[nodiscard]] const std::vector<T*>& members() const { return members_; }

 private:
  std::vector<T*> members_;
};

}  // namespace engine
