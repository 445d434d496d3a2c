// What a passenger holds, and the emoji bursts over an agent. The names are data: a hand item's name is its
// object's name on the model, an emoji's name is its particle template's name.
#pragma once

#include <string_view>

#include "framework/core/enum_names.h"

namespace game {

// clang-format off
#define GAME_CARRY_EQUIPMENTS(X) \
  X(None, 0) X(Food, 1) X(Book, 2) X(Phone, 3) X(Earphone, 4) X(TeaCup, 5) X(Coffee_cup, 6) X(Cola_cup, 7) \
  X(Juice_cup, 8) X(Mineral_Cup, 9)
#define GAME_EMOJI_TYPES(X) \
  X(EmojiAngry, 0) X(EmojiCool, 1) X(EmojiDisappointed, 2) X(EmojiCry, 3) X(EmojiHappy, 4) X(EmojiHeart, 5)
// clang-format on
FRAMEWORK_ENUM(CarryEquipment, GAME_CARRY_EQUIPMENTS)
FRAMEWORK_ENUM(EmojiType, GAME_EMOJI_TYPES)

// The object path of a hand item below the model's root; empty for None.
[[nodiscard]] std::string_view HandItemPath(CarryEquipment item);

inline constexpr std::string_view kRightPalm = "Root/Hips/Spine/Chest/R_UpperArm/R_LowerArm/R_Palm";
inline constexpr std::string_view kLeftPalm = "Root/Hips/Spine/Chest/L_UpperArm/L_LowerArm/L_Palm";
inline constexpr std::string_view kHead = "Root/Hips/Spine/Chest/Neck/Head";

}  // namespace game
