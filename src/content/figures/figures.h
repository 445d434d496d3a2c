// The people of the game, registered as templates under FigureTemplate(name):
//   skin   the 72 passenger models ("Male_01_v1_sf" ...) and "Rich", the VIP;
//   role   the staff models: "Cleaner", "Waiter", "Attendant", "Chef", "Bartender";
//   "Customer", "RIchManRoot"   the passenger and VIP agents, without a model (the passenger view takes one from
//                               the pool by skin name);
//   "Prefab/Env/Cup_1", "Prefab/Env/Cup_2"   the cups passengers hold.
// Every model carries the one skeleton (rig.h), its animator (moves.h), its hand items, the luggage named
// "Luggage_1" to "Luggage_3" and "Luggage_Rich" in the right palm, and a cap where its look has one.
#pragma once

#include <string>
#include <string_view>

namespace engine {
class Engine;
}  // namespace engine

namespace content {

void AddFigures(engine::Engine& engine);

// The resource path of a person's template.
[[nodiscard]] inline std::string FigureTemplate(std::string_view name) {
  return "Prefab/Customer/" + std::string(name);
}

}  // namespace content
