/*
 * Gives live things their slots and tells old ids from new by generation: an id finds its target
 * only while the slot's generation is unchanged. For a subtree copy, slots are reserved first,
 * then the copies claim them and handles are translated to them.
 */
#include "engine/core/handle.h"

namespace engine {

Live::Live() : id_(Registry::Current().Add(this)) {}

Live::Live(const Live& other) : id_(Registry::Current().Claim(this, other.id_)) {}

Live::~Live() { Registry::Current().Remove(id_); }

Registry::Registry() : slots_(1), previous_(current_) { current_ = this; }

Registry::~Registry() { current_ = previous_; }

Live::Id Registry::Allocate() {
  if (free_.empty()) {
    slots_.emplace_back();
    return {static_cast<uint32_t>(slots_.size() - 1), 0};
  }
  const uint32_t slot = free_.back();
  free_.pop_back();
  return {slot, slots_[slot].generation};
}

Live::Id Registry::Add(Live* live) {
  const Live::Id id = Allocate();
  slots_[id.slot].live = live;
  return id;
}

Live::Id Registry::Claim(Live* live, Live::Id original) {
  if (copying_) {
    if (auto reserved = copies_.find(original.slot); reserved != copies_.end()) {
      slots_[reserved->second.slot].live = live;
      return reserved->second;
    }
  }
  return Add(live);
}

void Registry::Remove(Live::Id id) {
  if (id.slot == 0 || id.slot >= slots_.size() || slots_[id.slot].generation != id.generation) return;
  Slot& slot = slots_[id.slot];
  slot.live = nullptr;
  // Once {5, 0} is removed, slot 5 is at generation 1: old handles find nothing and the next owner
  // gets {5, 1}.
  ++slot.generation;
  free_.push_back(id.slot);
}

void Registry::BeginCopy() {
  copying_ = true;
  copies_.clear();
}

void Registry::Reserve(Live::Id original) { copies_.emplace(original.slot, Allocate()); }

Live::Id Registry::Translate(Live::Id id) const {
  auto copy = copies_.find(id.slot);
  // Copies are keyed by slot alone, so Find keeps a stale id from being pointed at the copy of the
  // slot's newer owner.
  return copy != copies_.end() && Find(id) ? copy->second : id;
}

void Registry::EndCopy() {
  copying_ = false;
  for (const auto& [original, reserved] : copies_)
    if (!slots_[reserved.slot].live) Remove(reserved);  // reserved for a copy that was never made
  copies_.clear();
}

}  // namespace engine
