/*
 * Describes how each figure looks, as plain data: colours, hair, hat, clothing flags and tool.
 * Passenger looks are computed from sex, face and variant by stepping through fixed palettes, so
 * the same three inputs give the same person on every call, while the VIP and staff are written
 * out by hand. A look's name is also the name its figure is requested by, which makes SkinName the
 * link between the numbers and the template.
 */
#include "content/figures/looks.h"

#include <array>

#include "fmt/format.h"

namespace content::figures {
namespace {

using engine::Color;

// Splits 0xRRGGBB into channels from 0 to 1 with full alpha: 0xf59b2f gives about 0.96, 0.61,
// 0.18. Bits above the lowest 24 are ignored.
constexpr Color Hex(uint32_t rgb) {
  return {static_cast<float>((rgb >> 16) & 0xff) / 255.f, static_cast<float>((rgb >> 8) & 0xff) / 255.f,
          static_cast<float>(rgb & 0xff) / 255.f, 1};
}

// The VIP and staff also pick from this list and from the hair colours by fixed index, so
// reordering either changes them as well as the passengers.
constexpr std::array kSkins{Hex(0xffdfc4), Hex(0xf0c8a0), Hex(0xdca27a), Hex(0xb97c50), Hex(0x8d5a3b), Hex(0x5e3a26)};
constexpr std::array kHairs{Hex(0x2b2118), Hex(0x5a3a22), Hex(0x8e4b1f), Hex(0xe2c36b),
                            Hex(0xc4541f), Hex(0xb8b8b8), Hex(0x1c1c2e)};
// Bright clothes in the toy look; tops and bottoms are read from the same wheel at different places.
constexpr std::array kClothes{Hex(0xe94f4f), Hex(0xf59b2f), Hex(0xf4d03f), Hex(0x7dcb5b), Hex(0x2fb39a), Hex(0x3d9be9),
                              Hex(0x5566d6), Hex(0x9b59d0), Hex(0xe86aa6), Hex(0xf3efe6), Hex(0x4a4f5c), Hex(0x8b6a4f)};
// Trousers and skirts are read from this list of six, not from kClothes.
constexpr std::array kBottoms{Hex(0x34495e), Hex(0x2c3e8f), Hex(0x6d4c3d), Hex(0x3f6e4a), Hex(0x7a7f8a), Hex(0x1f2a36)};
constexpr std::array kShoes{Hex(0x3b2a20), Hex(0x222222), Hex(0xf2f2f2), Hex(0x8b3a2f)};

// One style per face, in face order. Both hair lists need an entry for every face, because they
// are read without wrapping.
constexpr std::array kMaleHair{Hair::Crop, Hair::Spiky,  Hair::Bald,  Hair::SidePart, Hair::Afro,
                               Hair::Crop, Hair::Mohawk, Hair::Curly, Hair::Long};
constexpr std::array kFemaleHair{Hair::Bob,  Hair::Long,  Hair::Bun,  Hair::Ponytail, Hair::Pigtails,
                                 Hair::Afro, Hair::Pixie, Hair::Long, Hair::Curly};

// Wraps an index past the end back to the start: 13 in the twelve clothes gives entry 1. Indexes
// should not be negative, since the cast to unsigned would land on an unrelated entry.
template <class Array>
auto Pick(const Array& colours, int index) {
  return colours[static_cast<size_t>(index) % colours.size()];
}

// Face and variant count from 1. Changing a palette's length or kVariants recolours existing
// passengers, because the picks depend on the remainders.
Look Passenger(bool female, int face, int variant) {
  Look look;
  look.name = SkinName(female, face, variant);
  look.female = female;
  // Numbers the variants in sequence, with women shifted by 5. Woman 2, variant 3 gives 8 + 3 + 5
  // = 16, hence hair (16 + 2) % 7 = 4 and shoes 16 % 4 = 0.
  const int seed = face * kVariants + variant + (female ? 5 : 0);
  // Variants move two tones at a time through six, so variants 1 and 4 of a face share a skin
  // tone.
  look.skin = Pick(kSkins, face + variant * 2 + (female ? 1 : 0));
  look.hair = Pick(kHairs, seed + face);
  look.top = Pick(kClothes, face * kVariants + variant * 3 + (female ? 1 : 0));
  look.bottom = Pick(kBottoms, face + variant);
  look.shoes = Pick(kShoes, seed);
  // Lies six places after the top for men and five for women in a wheel of twelve, so the accent
  // never falls on the top's own entry.
  look.accent = Pick(kClothes, face * kVariants + variant * 3 + 6);
  // Face 1 reads entry 0. A face above 9 would read past the end of the array.
  look.hairStyle = (female ? kFemaleHair : kMaleHair)[static_cast<size_t>(face - 1)];
  look.longSleeves = variant % 2 == 0;
  // Gives glasses to women 4 and 8 and to men 3 and 7, in all their variants.
  look.glasses = face % 4 == (female ? 0 : 3);
  if (female) {
    look.skirt = variant % 2 == 1;
  } else {
    // The bald third man is bearded in every variant, the eighth man only in variants 3 and 4.
    look.beard = look.hairStyle == Hair::Bald || (face == 8 && variant > 2);
    look.shorts = face == 2 && variant == 3;
    look.tie = face == 4;
  }
  // The sixth man and the eighth woman wear a cap or a hat, which comes off in the bath.
  if ((!female && face == 6) || (female && face == 8)) {
    // Relies on the accent having been set above, since the hat takes its colour.
    look.hat = female ? Hat::Pillbox : Hat::Cap;
    look.hatColor = look.accent;
  }
  return look;
}

}  // namespace

// The zero is a fixed character and not padding, so the pattern suits faces of one digit: woman 9,
// variant 4 is "Female_09_v4_sf", while face 10 would give "_010".
std::string SkinName(bool female, int face, int variant) {
  return fmt::format("{}_0{}_v{}_sf", female ? "Female" : "Male", face, variant);
}

// Men come first, then women, each by face and then variant. Callers index into this order:
// Female_02_v3_sf is at 36 + 4 + 2 = 42. The list is built anew on each call, so keep it when
// reading it repeatedly.
std::vector<Look> PassengerLooks() {
  std::vector<Look> looks;
  for (bool female : {false, true})
    for (int face = 1; face <= kFaces; ++face)
      for (int variant = 1; variant <= kVariants; ++variant) looks.push_back(Passenger(female, face, variant));
  return looks;
}

// Fields not assigned here keep the defaults of Look, as they do for the staff.
Look RichLook() {
  Look look;
  look.name = "Rich";
  look.skin = kSkins[1];
  look.hair = Hex(0xd9d9d9);
  look.top = Hex(0x232323);
  look.bottom = Hex(0x232323);
  look.shoes = Hex(0x111111);
  look.accent = Hex(0xf2b705);
  look.hairStyle = Hair::SidePart;
  look.hat = Hat::TopHat;
  look.hatColor = Hex(0x1a1a1a);
  look.longSleeves = true;
  look.moustache = true;
  look.tie = true;
  look.belly = true;
  return look;
}

// Designated initialisers must follow the order in which Look declares its fields, so a new field
// has to be inserted at its proper place in each entry.
std::vector<Look> StaffLooks() {
  Look cleaner{.name = "Cleaner",
               .skin = kSkins[2],
               .hair = kHairs[1],
               .top = Hex(0x3fa34d),
               .bottom = Hex(0x2f7d3a),
               .shoes = Hex(0x333333),
               .accent = Hex(0xf4d03f),
               .hairStyle = Hair::Crop,
               .hat = Hat::Cap,
               .hatColor = Hex(0xf4d03f),
               .longSleeves = true,
               .tool = HandTool::Broom};
  Look waiter{.name = "Waiter",
              .skin = kSkins[0],
              .hair = kHairs[0],
              .top = Hex(0xf7f7f2),
              .bottom = Hex(0x1e1e24),
              .shoes = Hex(0x111111),
              .accent = Hex(0xc0392b),
              .hairStyle = Hair::Slick,
              .hat = Hat::Pillbox,
              .hatColor = Hex(0xc0392b),
              .longSleeves = true,
              .tie = true};
  // The receptionist wears the train's blue with a gold scarf and a pillbox, light against the desk's wood.
  Look attendant{.name = "Attendant",
                 .female = true,
                 .skin = kSkins[1],
                 .hair = kHairs[4],
                 .top = Hex(0x2f74d0),
                 .bottom = Hex(0x1f3f7a),
                 .shoes = Hex(0x111111),
                 .accent = Hex(0xf2b705),
                 .hairStyle = Hair::Bun,
                 .hat = Hat::Pillbox,
                 .hatColor = Hex(0xf2b705),
                 .skirt = true,
                 .longSleeves = true};
  Look chef{.name = "Chef",
            .skin = kSkins[1],
            .hair = kHairs[2],
            .top = Hex(0xffffff),
            .bottom = Hex(0x59606b),
            .shoes = Hex(0x222222),
            .accent = Hex(0xe94f4f),
            .hairStyle = Hair::Crop,
            .hat = Hat::Toque,
            .hatColor = Hex(0xffffff),
            .longSleeves = true,
            .moustache = true,
            .belly = true};
  // The bartender: a white shirt and bow tie under a dark bowler with a plum band.
  Look bartender{.name = "Bartender",
                 .skin = kSkins[4],
                 .hair = kHairs[0],
                 .top = Hex(0xf7f7f2),
                 .bottom = Hex(0x2b2b33),
                 .shoes = Hex(0x111111),
                 .accent = Hex(0x6b2d5c),
                 .hairStyle = Hair::Slick,
                 .hat = Hat::Bowler,
                 .hatColor = Hex(0x2b2b33),
                 .moustache = true,
                 .tie = true};
  // This order also decides where the staff stand in the skins gallery, right after the VIP.
  return {cleaner, waiter, attendant, chef, bartender};
}

}  // namespace content::figures
