// The staff who walk: the cleaner agent ("Prefab/Worker/Cleaner", taken from the pool for each stop) and the four
// waiters that ride in the staff carriage, each with its stool, its tray of five cups and its trees. Dust puffs
// for a long sweep are "Prefab/Particles/Dust2".
#pragma once

#include <span>

#include "engine/core/math.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace content {

void AddStaffAgents(engine::Engine& engine);

// The staff carriages of the three world models, as the carriage builder makes them, with the waiters seated in
// them in place of the builder's standing figure. Registered after the carriages.
void AddStaffCarriages(engine::Engine& engine);

// Seats the four waiters in a staff carriage: stool i, at `seats[i]` in the carriage's space, is waiter i's, and
// waiter 0 is also the receptionist. They face the aisle (-x).
void AddWaiters(engine::Object& carriage, std::span<const engine::vec3, 4> seats);

}  // namespace content
