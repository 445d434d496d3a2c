// What each figure looks like: skin, hair, clothes and the odd accessory. The 72 passenger skins are named
// "{Male|Female}_0{1..9}_v{1..4}_sf": the number picks the hair style and accessories, the variant the clothes,
// skin tone and hair colour, so that no two skins look alike. The VIP and the staff have looks of their own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace content::figures {

enum class Hair { Crop, Long, Bun, Ponytail, Pigtails, Afro, Spiky, Mohawk, Bald, Bob, Pixie, SidePart, Curly, Slick };
enum class Hat { None, Cap, TopHat, Toque, Pillbox, Bowler };
enum class HandTool { None, Broom };

struct Look {
  std::string name;
  bool female = false;
  engine::Color skin{1};
  engine::Color hair{1};
  engine::Color top{1};
  engine::Color bottom{1};
  engine::Color shoes{1};
  engine::Color accent{1};  // tie, collar or scarf
  Hair hairStyle = Hair::Crop;
  Hat hat = Hat::None;
  engine::Color hatColor{1};
  bool skirt = false;
  bool longSleeves = false;
  bool shorts = false;
  bool glasses = false;
  bool beard = false;
  bool moustache = false;
  bool tie = false;
  bool belly = false;
  HandTool tool = HandTool::None;
};

inline constexpr int kFaces = 9;
inline constexpr int kVariants = 4;

// The skin name for gender, face 1..9 and variant 1..4.
[[nodiscard]] std::string SkinName(bool female, int face, int variant);
// Every passenger skin, in name order.
[[nodiscard]] std::vector<Look> PassengerLooks();
[[nodiscard]] Look RichLook();
// The staff: "Cleaner", "Waiter", "Attendant", "Chef", "Bartender".
[[nodiscard]] std::vector<Look> StaffLooks();

}  // namespace content::figures
