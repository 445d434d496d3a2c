// What rubbish and lost items look like: the litter a rubbish slot shows, the five lost items ("Prefab/Lost
// items/" + kind), the dust puff of a tap-clean ("Prefab/Particles/Dust"), and the two bubbles over a slot: the
// filling "Cleaning Schedule" and the "Find the owner" button with the item's icon ("ui/Prefab/...").
#pragma once

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace content {

// Makes `slot` (a child of a carriage's "Rubbish") a rubbish slot: a little heap of litter, the marker a cleaner
// stands at, and the slot component, which hides it until rubbish is dropped. Carriage templates call it for each
// slot they place.
void BuildRubbishSlot(engine::Object& slot);

void AddRubbishContent(engine::Engine& engine);

}  // namespace content
