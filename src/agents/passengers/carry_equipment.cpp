/*
 * Maps each hand item to a fixed object path: food, book and phone hang under the right palm, the
 * earphone under the head, and the cups under the left palm.
 */
#include "agents/passengers/carry_equipment.h"

namespace game {

std::string_view HandItemPath(CarryEquipment item) {
  using C = CarryEquipment;
  switch (item) {
    case C::Food:
      // This object's name differs from its enumerator, so paths cannot be built from the enum
      // names alone.
      return "Root/Hips/Spine/Chest/R_UpperArm/R_LowerArm/R_Palm/Plate_food";
    case C::Book:
      return "Root/Hips/Spine/Chest/R_UpperArm/R_LowerArm/R_Palm/Book";
    case C::Phone:
      return "Root/Hips/Spine/Chest/R_UpperArm/R_LowerArm/R_Palm/Phone";
    case C::Earphone:
      return "Root/Hips/Spine/Chest/Neck/Head/Earphone";
    case C::TeaCup:
      return "Root/Hips/Spine/Chest/L_UpperArm/L_LowerArm/L_Palm/TeaCup";
    case C::Coffee_cup:
      return "Root/Hips/Spine/Chest/L_UpperArm/L_LowerArm/L_Palm/Coffee_cup";
    case C::Cola_cup:
      return "Root/Hips/Spine/Chest/L_UpperArm/L_LowerArm/L_Palm/Cola_cup";
    case C::Juice_cup:
      return "Root/Hips/Spine/Chest/L_UpperArm/L_LowerArm/L_Palm/Juice_cup";
    case C::Mineral_Cup:
      return "Root/Hips/Spine/Chest/L_UpperArm/L_LowerArm/L_Palm/Mineral_Cup";
    case C::None:
      break;
  }
  // None ends here, as would a value outside the enum.
  return {};
}

}  // namespace game
