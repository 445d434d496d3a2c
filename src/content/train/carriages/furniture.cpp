#include "content/train/carriages/furniture.h"

#include <algorithm>
#include <array>

namespace content::carriages::furniture {
namespace {

constexpr Color kWhite{0.97f, 0.97f, 0.95f, 1};
constexpr Color kPillow{0.99f, 0.98f, 0.94f, 1};
constexpr Color kDark{0.22f, 0.22f, 0.26f, 1};
constexpr Color kScreenBlue = Glowing({0.30f, 0.62f, 0.95f, 1}, 0.8f);
constexpr Color kScreenGlow = Glowing({0.62f, 0.90f, 1.00f, 1});
constexpr Color kLeaf{0.36f, 0.70f, 0.32f, 1};
constexpr Color kLeafDark{0.24f, 0.54f, 0.26f, 1};
constexpr Color kPot{0.82f, 0.46f, 0.30f, 1};
constexpr Color kWater{0.55f, 0.82f, 0.96f, 1};
constexpr Color kSteel{0.78f, 0.80f, 0.84f, 1};
constexpr Color kSkin{0.96f, 0.78f, 0.62f, 1};
constexpr Color kHair{0.36f, 0.22f, 0.14f, 1};
constexpr Color kVelvet{0.72f, 0.14f, 0.2f, 1};
constexpr Color kGlowPurple = Glowing({0.7f, 0.35f, 1, 1});

// The wood a piece is made of: plain wood at first, a clear step lighter or darker than the world's floorboards
// so that it never vanishes on them (whitewashed pine on the meadow's brown boards, wood painted a sun-bleached
// turquoise on the desert's pale sand-coloured ones, pale honey logs on the snow's dark ones), then the train's own
// wood, then dark polished wood.
Color WoodOf(const Palette& p, int level) {
  if (level <= 1)
    return p.world == World::Desert ? Color{0.80f, 0.91f, 0.89f, 1}
           : p.world == World::Snow ? Color{0.92f, 0.76f, 0.52f, 1}
                                    : Color{0.93f, 0.90f, 0.84f, 1};
  if (level <= 3) return p.wood;
  return Color{p.wood.r * 0.7f, p.wood.g * 0.62f, p.wood.b * 0.6f, 1};
}

// Cloth: grey felt, then the livery's fabric, then its second fabric.
Color ClothOf(const Palette& p, int level) {
  if (level <= 1) return Color{0.66f, 0.68f, 0.72f, 1};
  if (level <= 3) return p.fabric;
  return p.fabricAlt;
}

Color Mix(Color a, Color b, float t) {
  return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// Gold knobs on the corners of the best pieces.
void GoldCorners(Model& m, const Palette& p, vec3 centre, vec3 half) {
  for (float x : {-half.x, half.x})
    for (float z : {-half.z, half.z}) m.Sphere(0.14f, centre + vec3{x, 0, z}, p.gold);
}

constexpr Color kShade{1, 0.84f, 0.52f, 1};
constexpr Color kFlame{1, 0.74f, 0.32f, 1};
constexpr Color kPalm{0.30f, 0.62f, 0.28f, 1};
constexpr Color kPine{0.16f, 0.42f, 0.30f, 1};
constexpr Color kTerracotta{0.80f, 0.42f, 0.26f, 1};

// A potted plant of the world: a round bush in the meadow, a palm in a tall urn in the desert, a little fir in a
// wooden tub in the snow.
void Pot(Model& m, const Palette& p, vec3 at, float size) {
  switch (p.world) {
    case World::Desert: {
      const std::array<engine::vec2, 4> urn{{{0, 0}, {0.3f * size, 0}, {0.4f * size, 0.5f * size}, {0, 0.8f * size}}};
      m.Lathe(urn, at, kTerracotta, 8);
      m.Cylinder(0.07f * size, 0.8f * size, at + vec3{0, 1.1f * size, 0}, p.wood, vec3{0}, 5);
      for (float turn : {0.f, 72.f, 144.f, 216.f, 288.f})
        m.Box({0.9f * size, 0.05f, 0.26f * size}, at + vec3{0, 1.45f * size, 0}, kPalm, 0, {0, turn, -25});
      return;
    }
    case World::Snow:
      m.Cylinder(0.36f * size, 0.5f * size, at + vec3{0, 0.25f * size, 0}, p.wood, vec3{0}, 8);
      m.Cone(0.5f * size, 0.8f * size, at + vec3{0, 0.85f * size, 0}, kPine, vec3{0}, 6);
      m.Cone(0.36f * size, 0.6f * size, at + vec3{0, 1.3f * size, 0}, kPine, vec3{0}, 6);
      m.Sphere(0.09f * size, at + vec3{0, 1.65f * size, 0}, p.gold, vec3{1}, 4);
      return;
    case World::Meadow:
      break;
  }
  const std::array<engine::vec2, 4> pot{{{0, 0}, {0.32f * size, 0}, {0.42f * size, 0.6f * size}, {0, 0.6f * size}}};
  m.Lathe(pot, at, kPot, 8);
  m.Sphere(0.5f * size, at + vec3{0, 0.9f * size, 0}, kLeaf, vec3{1, 1.1f, 1}, 5);
  m.Sphere(0.35f * size, at + vec3{0.2f * size, 1.35f * size, 0.1f * size}, kLeafDark, vec3{1}, 4);
}

// A lamp of the world that glows at night: a fringed shade in the meadow, a brass lantern in the desert, a
// red-shaded oil lamp in the snow.
void Lamp(Model& m, const Palette& p, vec3 at) {
  switch (p.world) {
    case World::Desert:
      m.Cylinder(0.06f, 0.6f, at + vec3{0, 0.3f, 0}, p.gold, vec3{0}, 5);
      m.Box({0.42f, 0.5f, 0.42f}, at + vec3{0, 0.85f, 0}, Glowing(kFlame, 0.8f), 0);
      m.Cone(0.34f, 0.3f, at + vec3{0, 1.25f, 0}, p.gold, vec3{0}, 4);
      return;
    case World::Snow:
      m.Cylinder(0.2f, 0.5f, at + vec3{0, 0.25f, 0}, p.gold, vec3{0}, 6);
      m.Cylinder(0.3f, 0.35f, at + vec3{0, 0.75f, 0}, Glowing(p.accent, 0.6f), vec3{0}, 8);
      return;
    case World::Meadow:
      break;
  }
  m.Cylinder(0.06f, 0.8f, at + vec3{0, 0.4f, 0}, p.gold, vec3{0}, 6);
  m.Cone(0.32f, 0.4f, at + vec3{0, 0.95f, 0}, Glowing(kShade, 0.8f), vec3{0}, 10);
}

// The board at a bed's head, `size` across, centred at `at`: a plain rounded board in the meadow, a board under a
// Moorish arch in the desert, three stacked logs in the snow.
void Headboard(Model& m, const Palette& p, Color wood, vec3 size, vec3 at) {
  switch (p.world) {
    case World::Desert:
      m.Box(size, at, wood, 0.07f);
      m.Cylinder(size.x * 0.3f, size.z, at + vec3{0, size.y / 2, 0}, wood, {90, 0, 0}, 8);
      m.Cylinder(size.x * 0.18f, size.z + 0.04f, at + vec3{0, size.y / 2, 0}, p.trim, {90, 0, 0}, 8);
      return;
    case World::Snow:
      for (int i = 0; i < 3; ++i)
        m.Cylinder(size.y / 6, size.x, at + vec3{0, size.y * (static_cast<float>(i) / 3 - 1.0f / 3), 0}, wood,
                   {0, 0, 90}, 6);
      return;
    case World::Meadow:
      break;
  }
  m.Box(size, at, wood, 0.07f);
}

}  // namespace

// --- sleeping

void Bunk(Model& m, const Palette& p, int level, bool upper) {
  // Bed lies along z, 1.9 wide and 3.8 long; an upper bunk stands 2.1 up on its own posts. The upper berth is
  // narrower and set back from the camera's side (+x), so the sleeper below stays in sight.
  const float base = upper ? 2.1f : 0;
  const float width = upper ? 1.5f : 1.9f;
  const float across = upper ? -0.2f : 0;
  const Color wood = WoodOf(p, level);
  const float mattress = 0.3f + 0.06f * static_cast<float>(level);
  m.Box({width, 0.3f, 3.8f}, {across, base + 0.45f, 0}, wood, 0.1f);
  m.Box({width - 0.15f, mattress, 3.6f}, {across, base + 0.6f + mattress / 2, 0}, kWhite, 0.16f);
  m.Box({width - 0.1f, 0.14f, 2.4f}, {across, base + 0.62f + mattress, -0.55f}, ClothOf(p, level), 0.07f);
  m.Box({1.2f, 0.28f, 0.7f}, {across, base + 0.72f + mattress, 1.3f}, kPillow, 0.13f);
  if (!upper)
    for (float z : {-1.85f, 1.85f})
      for (float x : {-0.9f, 0.9f}) m.Box({0.18f, 2.8f, 0.18f}, {x, 1.4f, z}, wood, 0.05f);
  else
    m.Box({0.12f, 0.4f, 3.6f}, {-0.9f, base + 1.1f, 0}, wood, 0.05f);  // the rail that keeps the sleeper in
  if (level >= 2) Headboard(m, p, wood, {width, 0.9f, 0.16f}, {across, base + 0.9f, 1.9f});
  if (level >= 3)
    m.Box({1.1f, 0.24f, 0.5f}, {across + 0.15f, base + 0.98f + mattress, 0.6f}, p.fabricAlt, 0.1f);  // cushion
  if (level >= 4) {
    m.Box({width - 0.08f, 0.16f, 0.5f}, {across, base + 0.7f + mattress, -1.6f}, p.gold, 0.07f);  // folded throw
    if (!upper) m.Box({0.5f, 0.6f, 0.5f}, {0.6f, 0.3f, 2.35f}, wood, 0.1f);                       // bedside box
  }
  if (level >= 3 && upper) m.Box({0.5f, 0.06f, 0.3f}, {0.4f, base + 1.6f, 1.7f}, Glowing(kShade, 0.8f), 0);
  if (level >= 5) {
    GoldCorners(m, p, {across, base + 0.95f, 0}, {width / 2, 0, 1.85f});
    if (!upper) Lamp(m, p, {0.6f, 0.6f, 2.35f});
    // A curtain drawn back at the foot of the berth.
    if (!upper) m.Box({0.3f, 1.8f, 0.5f}, {-0.85f, 1.1f, -1.65f}, p.fabricAlt, 0.12f);
  }
}

void DoubleBed(Model& m, const Palette& p, int level) {
  const Color wood = WoodOf(p, level);
  const float mattress = 0.35f + 0.06f * static_cast<float>(level);
  m.Box({3.2f, 0.5f, 4}, {0, 0.35f, 0}, wood, 0.15f);
  m.Box({3, mattress, 3.8f}, {0, 0.6f + mattress / 2, 0}, kWhite, 0.2f);
  m.Box({3.1f, 0.16f, 2.6f}, {0, 0.62f + mattress, -0.6f}, ClothOf(p, level), 0.08f);
  for (float x : {-0.7f, 0.7f}) m.Box({1.1f, 0.3f, 0.7f}, {x, 0.78f + mattress, 1.4f}, kPillow, 0.14f);
  Headboard(m, p, wood, {3.3f, 1.2f + 0.15f * static_cast<float>(level), 0.25f}, {0, 0.9f, 2.05f});
  if (level >= 2)
    for (float x : {-2.1f, 2.1f}) m.Box({0.8f, 0.8f, 0.8f}, {x, 0.4f, 1.6f}, wood, 0.12f);  // night stands
  if (level >= 3) m.Box({3.15f, 0.18f, 0.7f}, {0, 0.7f + mattress, -1.7f}, p.gold, 0.08f);
  if (level >= 4)
    for (float x : {-2.1f, 2.1f}) Lamp(m, p, {x, 0.8f, 1.6f});
  if (level >= 5) {
    m.Box({3.3f, 0.3f, 0.3f}, {0, 2.2f, 2.05f}, p.gold, 0.12f);  // crown of the headboard
    for (float x : {-1.6f, 1.6f}) m.Cylinder(0.1f, 3, {x, 1.5f, -1.95f}, p.gold, vec3{0}, 6);
  }
}

void LoungeChair(Model& m, const Palette& p, int level) {
  const Color cloth = ClothOf(p, level);
  const Color frame = level >= 4 ? p.gold : WoodOf(p, level);
  m.Box({1.5f, 0.5f, 1.5f}, {0, 0.55f, 0}, cloth, 0.2f);
  // The back is the world's: a rattan fan in the desert, a wing chair's high back in the snow.
  switch (p.world) {
    case World::Desert:
      m.Cylinder(0.95f, 0.18f, {0.7f, 1.45f, 0}, WoodOf(p, 1), {0, 0, 90}, 10);
      m.Cylinder(0.7f, 0.2f, {0.68f, 1.35f, 0}, cloth, {0, 0, 90}, 10);
      break;
    case World::Snow:
      m.Box({0.4f, 1.5f, 1.5f}, {0.65f, 1.3f, 0}, cloth, 0.18f);
      for (float z : {-0.62f, 0.62f}) m.Box({0.7f, 0.6f, 0.24f}, {0.35f, 1.75f, z}, cloth, 0.1f);  // the wings
      break;
    case World::Meadow:
      m.Box({0.4f, 1.1f, 1.5f}, {0.65f, 1.1f, 0}, cloth, 0.18f);
      break;
  }
  for (float z : {-0.7f, 0.7f}) m.Box({1.4f, 0.35f, 0.22f}, {0, 0.95f, z}, level >= 2 ? cloth : frame, 0.1f);
  for (float x : {-0.6f, 0.6f})
    for (float z : {-0.6f, 0.6f}) m.Cylinder(0.08f, 0.35f, {x, 0.17f, z}, frame, vec3{0}, 6);
  if (level >= 3) m.Box({0.3f, 0.5f, 0.8f}, {0.35f, 1.05f, 0}, kPillow, 0.14f);
  if (level >= 5) m.Box({0.9f, 0.12f, 0.9f}, {-1.25f, 0.25f, 0}, p.gold, 0.05f);  // footstool top
  if (level >= 5) m.Cylinder(0.35f, 0.2f, {-1.25f, 0.12f, 0}, cloth, vec3{0}, 10);
}

void AirConditioner(Model& m, const Palette& p, int level) {
  // High on the far wall, blowing into the room.
  const float width = 1.4f + 0.15f * static_cast<float>(level);
  m.Box({0.6f, 0.7f, width}, {0, 3.4f, 0}, level >= 4 ? p.trim : kWhite, 0.2f);
  m.Box({0.1f, 0.12f, width - 0.3f}, {-0.31f, 3.15f, 0}, kDark, 0.04f);
  if (level >= 2) m.Box({0.08f, 0.12f, 0.3f}, {-0.31f, 3.55f, width / 2 - 0.35f}, Color{0.4f, 0.9f, 0.5f, 1}, 0.03f);
  if (level >= 3)
    for (int i = 0; i < 3; ++i)
      m.Box({0.5f, 0.04f, 0.2f},
            {-0.6f - 0.25f * static_cast<float>(i), 3.0f - 0.1f * static_cast<float>(i),
             0.3f * static_cast<float>(i - 1)},
            Color{0.8f, 0.95f, 1, 1}, 0);
  if (level >= 5) m.Box({0.64f, 0.1f, width + 0.05f}, {0, 3.78f, 0}, p.gold, 0.04f);
}

void Television(Model& m, const Palette& p, int level) {
  const float size = 1.2f + 0.25f * static_cast<float>(level);
  m.Box({0.25f, size * 0.6f, size}, {0, 2.6f, 0}, kDark, 0.08f);
  m.Box({0.04f, size * 0.5f, size * 0.9f}, {-0.14f, 2.6f, 0}, level >= 3 ? kScreenGlow : kScreenBlue, 0);
  if (level >= 2) m.Box({0.6f, 0.5f, size * 0.8f}, {0, 0.25f, 0}, WoodOf(p, level), 0.1f);  // stand
  if (level >= 2) m.Cylinder(0.06f, 1.6f, {0.05f, 1.3f, 0}, kDark, vec3{0}, 6);
  if (level >= 4) m.Box({0.06f, 0.5f, 0.35f}, {-0.1f, 0.6f, size * 0.4f}, kDark, 0.05f);  // speaker
  if (level >= 5) m.Box({0.3f, size * 0.6f + 0.16f, size + 0.16f}, {0.04f, 2.6f, 0}, p.gold, 0.08f);
}

void PrivateToilet(Model& m, const Palette& p, int level) {
  // A small cubicle: two low walls round a bowl.
  const Color wall = level >= 3 ? p.trim : kWhite;
  m.Box({2.2f, 1.6f, 0.2f}, {0, 0.8f, -1.1f}, wall, 0.08f);
  m.Box({0.2f, 1.6f, 2.2f}, {1.1f, 0.8f, 0}, wall, 0.08f);
  m.Box({0.7f, 0.5f, 0.9f}, {0.4f, 0.25f, 0}, kWhite, 0.2f);
  m.Box({0.3f, 0.7f, 0.8f}, {0.85f, 0.6f, 0}, kWhite, 0.1f);
  if (level >= 2) m.Box({0.6f, 0.06f, 0.8f}, {0.35f, 0.53f, 0}, p.fabricAlt, 0.03f);
  if (level >= 3) Pot(m, p, {0.7f, 0, -0.75f}, 0.5f);
  if (level >= 4) m.Box({0.1f, 0.7f, 0.6f}, {1.0f, 1.3f, 0}, p.glass, 0.08f);  // mirror
  if (level >= 5) m.Box({0.24f, 0.14f, 2.24f}, {1.1f, 1.62f, 0}, p.gold, 0.05f);
}

void Carpet(Model& m, const Palette& p, int piece) {
  // Each level lays one more runner under the furniture, and the last a gold border.
  const float z = -4.8f + 2.4f * static_cast<float>(piece - 1);
  m.Box({4.6f, 0.05f, 2.2f}, {0, 0.03f, z}, piece % 2 == 0 ? p.fabric : p.fabricAlt, 0.03f);
  m.Box({4.2f, 0.055f, 1.6f}, {0, 0.035f, z}, Mix(p.fabric, kWhite, 0.35f), 0.02f);
  if (piece >= 5) m.Box({4.8f, 0.04f, 12}, {0, 0.02f, 0}, p.gold, 0.02f);
}

void LoungeDecor(Model& m, const Palette& p, int piece) {
  // Each level adds something that makes the lounge cosier: rugs, plants, a lamp, pictures, a side table, a chandelier.
  switch (piece) {
    case 1:
    case 2: {
      Model rug;
      Rug(rug, p, {4.4f, 5});
      m.Put(rug, {0, 0, piece == 1 ? -2.6f : 2.6f});
      break;
    }
    case 3:
      Pot(m, p, {1.8f, 0, -6}, 1);
      Pot(m, p, {1.8f, 0, 6}, 1);
      break;
    case 4:
      Lamp(m, p, {2, 0, 0});
      m.Cylinder(0.5f, 0.7f, {2, 0.35f, 0}, WoodOf(p, 4), vec3{0}, 12);
      break;
    case 5:
      for (float z : {-3.f, 3.f}) {
        m.Box({0.1f, 1.2f, 1.6f}, {2.45f, 3.2f, z}, p.gold, 0.05f);
        m.Box({0.12f, 1, 1.4f}, {2.42f, 3.2f, z}, z < 0 ? kScreenBlue : kLeaf, 0.02f);
      }
      break;
    default:
      m.Sphere(0.6f, {0, 4.6f, 0}, Glowing({1, 0.95f, 0.75f, 1}));
      m.Cylinder(0.05f, 1, {0, 5.3f, 0}, p.gold, vec3{0}, 6);
      for (float a : {0.f, 90.f}) m.Box({1.6f, 0.08f, 0.08f}, {0, 4.9f, 0}, p.gold, 0.03f, {0, a, 0});
      break;
  }
}

// --- reception

void FrontDesk(Model& m, const Palette& p, int level) {
  // The counter faces the aisle; the receptionist stands behind it at +x.
  const Color wood = WoodOf(p, level);
  const float width = 2.4f + 0.1f * static_cast<float>(level);
  m.Box({1, 1.4f, width}, {0, 0.7f, 0}, wood, 0.14f);
  m.Box({1.2f, 0.14f, width + 0.2f}, {-0.05f, 1.45f, 0}, level >= 3 ? p.trim : Mix(wood, kWhite, 0.3f), 0.06f);
  m.Box({0.5f, 0.08f, 0.7f}, {-0.1f, 1.56f, 0.3f}, level >= 4 ? p.accent : Color{0.3f, 0.45f, 0.7f, 1},
        0.02f);                                                                                     // guest book
  if (level >= 2) m.Box({0.06f, 0.8f, width * 0.7f}, {-0.53f, 0.7f, 0}, p.accent, 0.03f);           // front panel
  if (level >= 2) m.Box({0.35f, 0.3f, 0.45f}, {0.2f, 1.67f, -width / 2 + 0.4f}, kDark, 0.05f);      // till
  if (level >= 3) m.Box({0.3f, 0.5f, 0.05f}, {0.15f, 1.8f, 0.5f}, kScreenBlue, 0.02f, {0, 90, 0});  // screen
  if (level >= 3) Lamp(m, p, {0.25f, 1.52f, -width / 2 + 0.35f});
  if (level >= 4) Pot(m, p, {0, 1.52f, width / 2 - 0.3f}, 0.45f);
  if (level >= 5) {
    m.Box({1.24f, 0.1f, width + 0.26f}, {-0.05f, 1.54f, 0}, p.gold, 0.04f);
    m.Sphere(0.14f, {-0.2f, 1.62f, 0}, p.gold);  // the bell
    // A canopy over the front half of the counter on two posts, scalloped in the livery, that shows the best desk
    // from across the train; the receptionist behind stays in view.
    for (float z : {-width / 2, width / 2}) m.Cylinder(0.06f, 2.0f, {-0.45f, 2.5f, z}, p.gold, vec3{0}, 5);
    m.Box({0.6f, 0.1f, width + 0.3f}, {-0.5f, 3.5f, 0}, p.trim, 0, {0, 0, -12});
    const int scallops = static_cast<int>(width / 0.5f);
    for (int i = 0; i < scallops; ++i)
      m.Box({0.06f, 0.22f, 0.4f}, {-0.8f, 3.38f, -width / 2 + 0.25f + 0.5f * static_cast<float>(i)},
            i % 2 == 0 ? p.trim : p.accent, 0);
  }
}

void Telephone(Model& m, const Palette& p, int level) {
  // On its own little table by the wall.
  m.Box({0.9f, 1.1f, 0.9f}, {0, 0.55f, 0}, WoodOf(p, level), 0.12f);
  const Color phone = level >= 4 ? p.gold : (level >= 2 ? p.accent : kDark);
  m.Box({0.5f, 0.22f, 0.6f}, {0, 1.22f, 0}, phone, 0.1f);
  m.Capsule(0.09f, 0.7f, {0, 1.42f, 0}, phone, {90, 0, 0}, 6);
  if (level >= 3) m.Box({0.3f, 0.04f, 0.4f}, {-0.15f, 1.12f, 0.1f}, kWhite, 0.01f);  // note pad
  if (level >= 5) Lamp(m, p, {0.25f, 1.1f, -0.3f});
}

void Plants(Model& m, const Palette& p, int piece) {
  switch (piece) {
    case 1:
    case 2:
      Pot(m, p, {0, 0, 0}, 1.1f);
      break;
    case 3:
    case 4:
      Pot(m, p, {0, 0, 0}, 0.75f);
      break;
    default: {
      // A flower box along the top of the wall behind the desks: a clipped hedge dotted with flowers.
      m.Box({0.7f, 0.4f, 3.2f}, {0, 0.2f, 0}, p.gold, 0.12f);
      m.Box({0.6f, 0.4f, 3.0f}, {0, 0.55f, 0}, kLeaf, 0.18f);
      static constexpr std::array<Color, 3> kFlowers{
          {{0.98f, 0.45f, 0.55f, 1}, {1, 0.86f, 0.3f, 1}, {0.96f, 0.96f, 1, 1}}};
      for (int i = 0; i < 5; ++i)
        m.Sphere(0.13f, {-0.05f, 0.78f, -1.2f + 0.6f * static_cast<float>(i)},
                 kFlowers[static_cast<size_t>(i) % kFlowers.size()], vec3{1}, 4);
      break;
    }
  }
}

void LuggageStand(Model& m, const Palette& p) {
  for (float x : {-0.22f, 0.22f})
    for (float z : {-0.42f, 0.42f}) m.Box({0.07f, 0.7f, 0.07f}, {x, 0.35f, z}, p.metal, 0);
  for (float x : {-0.2f, 0.f, 0.2f}) m.Box({0.14f, 0.06f, 1.0f}, {x, 0.72f, 0}, p.wood, 0);
  for (float z : {-0.42f, 0.42f}) m.Box({0.55f, 0.08f, 0.08f}, {0, 0.76f, z}, p.metal, 0);
}

void Rug(Model& m, const Palette& p, engine::vec2 size) {
  m.Box({size.x, 0.05f, size.y}, {0, 0.03f, 0}, p.fabric, 0.03f);
  m.Box({size.x - 0.4f, 0.06f, size.y - 0.4f}, {0, 0.035f, 0}, Mix(p.fabric, kWhite, 0.45f), 0.02f);
  // A pale field, so the chairs and the queue stand out on it.
  m.Box({size.x - 0.7f, 0.065f, size.y - 0.7f}, {0, 0.04f, 0}, Mix(p.fabricAlt, kWhite, 0.45f), 0.02f);
  // A row of diamonds down the middle.
  const int diamonds = std::max(1, static_cast<int>(size.y / 2.2f));
  for (int i = 0; i < diamonds; ++i) {
    const float z = -size.y / 2 + size.y * (static_cast<float>(i) + 0.5f) / static_cast<float>(diamonds);
    m.Box({0.8f, 0.07f, 0.8f}, {0, 0.045f, z}, p.fabricAlt, 0, {0, 45, 0});
    m.Box({0.36f, 0.075f, 0.36f}, {0, 0.05f, z}, p.gold, 0, {0, 45, 0});
  }
}

void LuggageTrolley(Model& m, const Palette& p) {
  m.Box({1.4f, 0.12f, 1.9f}, {0, 0.35f, 0}, p.gold, 0.05f);
  for (float z : {-0.85f, 0.85f}) {
    m.Cylinder(0.05f, 2.1f, {0.55f, 1.4f, z}, p.gold, vec3{0}, 6);
    for (float x : {-0.55f, 0.55f}) m.Cylinder(0.16f, 0.1f, {x, 0.16f, z}, kDark, {0, 0, 90}, 8);
  }
  m.Cylinder(0.05f, 1.7f, {0.55f, 2.45f, 0}, p.gold, {90, 0, 0}, 6);
  m.Box({1.1f, 0.8f, 0.7f}, {-0.05f, 0.82f, -0.45f}, Color{0.55f, 0.33f, 0.22f, 1}, 0.12f);  // a trunk
  m.Box({0.9f, 0.6f, 0.5f}, {-0.05f, 0.72f, 0.45f}, p.fabricAlt, 0.12f);                     // a case
  m.Box({0.7f, 0.5f, 0.45f}, {0, 1.45f, 0.35f}, p.accent, 0.1f);                             // a bag on top
}

void WaitingBench(Model& m, const Palette& p) {
  // Along z, its back to the end wall; passengers sit facing the desks.
  const Color wood = p.wood;
  m.Box({0.9f, 0.2f, 2.2f}, {0, 0.75f, 0}, p.fabric, 0.08f);
  m.Box({0.22f, 0.9f, 2.2f}, {0.4f, 1.25f, 0}, wood, 0.08f);
  for (float z : {-1.0f, 1.0f}) m.Box({0.9f, 0.7f, 0.15f}, {0, 0.35f, z}, wood, 0.04f);
}

void KeyBoard(Model& m, const Palette& p) {
  m.Box({0.12f, 1.0f, 1.6f}, {0, 1.7f, 0}, p.wood, 0.04f);
  for (int i = 0; i < 4; ++i)
    m.Box({0.08f, 0.14f, 0.1f}, {-0.08f, 1.7f, -0.6f + 0.4f * static_cast<float>(i)}, p.gold, 0);
  // The receptionist's stool, where the receptionist sits: clear of the wall the board hangs on.
  constexpr float kStool = -0.42f;
  m.Cylinder(0.32f, 0.5f, {kStool, 0.25f, 0}, p.wood, vec3{0}, 10);
  m.Cylinder(0.36f, 0.12f, {kStool, 0.55f, 0}, p.fabric, vec3{0}, 10);
}

void ReceptionSign(Model& m, const Palette& p, float width) {
  m.Box({0.3f, 0.9f, width}, {0, 0.45f, 0}, p.trim, 0.2f);
  m.Box({0.34f, 0.62f, width - 0.4f}, {0, 0.45f, 0}, p.body, 0.12f);
  // The bell, and the two little stars beside it.
  const std::array<engine::vec2, 4> bell{{{0, 0}, {0.42f, 0}, {0.3f, 0.35f}, {0, 0.42f}}};
  m.Lathe(bell, {-0.1f, 0.24f, 0}, p.gold, 12);
  m.Sphere(0.08f, {-0.1f, 0.7f, 0}, p.gold);
  for (float z : {-width / 2 + 0.8f, width / 2 - 0.8f}) m.Sphere(0.18f, {-0.12f, 0.45f, z}, p.gold);
}

// --- dining

void DiningTable(Model& m, const Palette& p, int level) {
  // A table for two across the room, the chairs at either side of it along z.
  const Color wood = WoodOf(p, level);
  m.Box({1.6f, 0.12f, 1.3f}, {0, 1.35f, 0}, wood, 0.06f);
  m.Cylinder(0.12f, 1.3f, {0, 0.65f, 0}, wood, vec3{0}, 8);
  m.Cylinder(0.45f, 0.08f, {0, 0.04f, 0}, wood, vec3{0}, 10);
  if (level >= 2) m.Box({1.5f, 0.03f, 1.2f}, {0, 1.43f, 0}, kWhite, 0.02f);  // tablecloth
  for (float z : {-1.1f, 1.1f}) {
    // A cushion on every seat, so that from above the chairs stand apart from the table of the same wood.
    const Color seat = ClothOf(p, level);
    m.Box({0.9f, 0.16f, 0.8f}, {0, 0.9f, z}, seat, 0.07f);
    m.Box({0.9f, 1.0f, 0.14f}, {0, 1.45f, z + (z > 0 ? 0.4f : -0.4f)}, wood, 0.06f);
    for (float x : {-0.35f, 0.35f}) m.Box({0.1f, 0.85f, 0.1f}, {x, 0.42f, z}, wood, 0.03f);
  }
  if (level >= 3) m.Cylinder(0.18f, 0.06f, {0.3f, 1.47f, 0}, kWhite, vec3{0}, 10);  // plate
  if (level >= 4) Pot(m, p, {-0.3f, 1.42f, 0}, 0.3f);
  if (level >= 5) {
    m.Cylinder(0.05f, 0.5f, {0.2f, 1.7f, -0.3f}, kWhite, vec3{0}, 6);  // candle
    m.Sphere(0.08f, {0.2f, 2.0f, -0.3f}, p.gold);
    m.Box({1.64f, 0.05f, 1.34f}, {0, 1.29f, 0}, p.gold, 0.02f);
  }
}

void Kitchen(Model& m, const Palette& p, int level) {
  // Along the far wall: a counter with a stove, more of it each level.
  const float length = 3.2f + 0.3f * static_cast<float>(level);
  m.Box({1.4f, 1.4f, length}, {0, 0.7f, 0}, level >= 3 ? kWhite : kSteel, 0.1f);
  m.Box({1.5f, 0.12f, length + 0.1f}, {-0.05f, 1.46f, 0}, level >= 4 ? p.trim : kDark, 0.04f);
  m.Cylinder(0.3f, 0.1f, {0, 1.55f, -length / 2 + 0.6f}, kDark, vec3{0}, 10);    // hob
  m.Cylinder(0.28f, 0.45f, {0, 1.8f, -length / 2 + 0.6f}, kSteel, vec3{0}, 10);  // pot
  if (level >= 2) m.Cylinder(0.3f, 0.1f, {0, 1.55f, -length / 2 + 1.4f}, kDark, vec3{0}, 10);
  if (level >= 2) m.Cylinder(0.35f, 0.12f, {0, 1.62f, -length / 2 + 1.4f}, kDark, vec3{0}, 10);  // pan
  if (level >= 3) m.Box({0.6f, 0.9f, 1.4f}, {0.3f, 2.6f, 0}, kSteel, 0.1f);                      // hood
  if (level >= 4)
    for (int i = 0; i < 3; ++i)
      m.Sphere(0.18f, {-0.2f, 1.68f, length / 2 - 0.5f - 0.4f * static_cast<float>(i)},
               std::array{Color{0.95f, 0.3f, 0.25f, 1}, Color{0.98f, 0.8f, 0.2f, 1}, kLeaf}[static_cast<size_t>(i)]);
  if (level >= 5) m.Box({1.52f, 0.08f, length + 0.14f}, {-0.05f, 1.53f, 0}, p.gold, 0.03f);
}

void DrinksCounter(Model& m, const Palette& p, int level) {
  m.Box({1, 1.3f, 1.8f}, {0, 0.65f, 0}, WoodOf(p, level), 0.12f);
  m.Box({0.6f, 0.8f, 0.5f}, {0.1f, 1.7f, -0.4f}, level >= 3 ? p.accent : kSteel, 0.1f);  // coffee machine
  m.Cylinder(0.1f, 0.2f, {-0.15f, 1.4f, -0.4f}, kWhite, vec3{0}, 8);
  if (level >= 2)
    for (int i = 0; i < level; ++i)
      m.Cylinder(0.1f, 0.25f, {-0.2f, 1.42f, 0.1f + 0.18f * static_cast<float>(i)},
                 i % 2 == 0 ? Color{0.98f, 0.62f, 0.2f, 1} : Color{0.9f, 0.25f, 0.35f, 1}, vec3{0}, 6);  // juices
  if (level >= 4) m.Cylinder(0.25f, 0.5f, {0.1f, 1.55f, 0.55f}, p.glass, vec3{0}, 10);                   // jug
  if (level >= 5) m.Box({1.04f, 0.08f, 1.84f}, {0, 1.32f, 0}, p.gold, 0.03f);
}

// --- bar

void BarStool(Model& m, const Palette& p, int level) {
  const Color seat = ClothOf(p, level);
  const Color leg = level >= 4 ? p.gold : kSteel;
  m.Cylinder(0.42f, 0.22f, {0, 1.2f, 0}, seat, vec3{0}, 12);
  m.Cylinder(0.07f, 1.1f, {0, 0.6f, 0}, leg, vec3{0}, 6);
  m.Cylinder(0.35f, 0.06f, {0, 0.03f, 0}, leg, vec3{0}, 10);
  if (level >= 2) m.Cylinder(0.3f, 0.05f, {0, 0.45f, 0}, leg, {0, 0, 0}, 10);  // foot ring
  if (level >= 3) m.Box({0.12f, 0.6f, 0.7f}, {0.38f, 1.55f, 0}, seat, 0.06f);  // low back
  if (level >= 5) m.Sphere(0.1f, {0.38f, 1.9f, 0}, p.gold);
}

void LiquorShelf(Model& m, const Palette& p, int level) {
  // Shelves against the far wall, fuller with every level.
  const Color wood = WoodOf(p, level + 1);
  m.Box({0.5f, 3, 4}, {0.25f, 1.5f, 0}, wood, 0.1f);
  static constexpr std::array<Color, 4> kBottles{
      {{0.3f, 0.6f, 0.3f, 1}, {0.7f, 0.3f, 0.2f, 1}, {0.9f, 0.8f, 0.4f, 1}, {0.4f, 0.5f, 0.8f, 1}}};
  for (int shelf = 0; shelf < std::min(level, 3); ++shelf) {
    const float y = 1.1f + 0.75f * static_cast<float>(shelf);
    m.Box({0.6f, 0.08f, 3.9f}, {-0.05f, y, 0}, wood, 0.03f);
    const int bottles = 4 + 2 * level;
    for (int i = 0; i < bottles; ++i) {
      const float z = -1.7f + 3.4f * static_cast<float>(i) / static_cast<float>(bottles - 1);
      m.Cylinder(0.1f, 0.45f, {-0.1f, y + 0.27f, z}, kBottles[static_cast<size_t>((i + shelf) % 4)], vec3{0}, 6);
    }
  }
  if (level >= 4) m.Box({0.54f, 0.14f, 4.04f}, {0.25f, 3.05f, 0}, p.gold, 0.05f);
}

void BarCounter(Model& m, const Palette& p, int level) {
  // A long counter between the stools and the bartenders.
  const Color wood = WoodOf(p, level);
  m.Box({1, 1.5f, 8}, {0, 0.75f, 0}, wood, 0.14f);
  m.Box({1.3f, 0.14f, 8.2f}, {-0.1f, 1.56f, 0}, level >= 3 ? kDark : Mix(wood, kWhite, 0.25f), 0.06f);
  if (level >= 2) m.Box({0.05f, 0.2f, 7.6f}, {-0.52f, 0.4f, 0}, p.accent, 0.03f);  // foot rail
  if (level >= 3)
    for (float z : {-2.5f, 0.f, 2.5f}) m.Cylinder(0.12f, 0.35f, {0.1f, 1.8f, z}, p.glass, vec3{0}, 8);
  if (level >= 4)
    for (float z : {-3.f, 3.f}) Lamp(m, p, {0.2f, 1.63f, z});
  if (level >= 5) m.Box({1.34f, 0.08f, 8.24f}, {-0.1f, 1.64f, 0}, p.gold, 0.03f);
}

// --- washrooms

void ToiletStall(Model& m, const Palette& p, int level) {
  // A stall open to the aisle, its bowl at the back.
  const Color wall = level >= 3 ? p.trim : kWhite;
  for (float z : {-1.2f, 1.2f}) m.Box({2.6f, 2, 0.16f}, {0.3f, 1, z}, wall, 0.06f);
  m.Box({0.8f, 0.55f, 0.9f}, {0.9f, 0.28f, 0}, kWhite, 0.22f);
  m.Box({0.35f, 0.8f, 0.8f}, {1.45f, 0.7f, 0}, kWhite, 0.1f);
  if (level >= 2) m.Box({0.7f, 0.06f, 0.85f}, {0.85f, 0.58f, 0}, p.fabricAlt, 0.03f);
  if (level >= 2) m.Cylinder(0.15f, 0.25f, {1.45f, 1.2f, 0.8f}, kWhite, {90, 0, 0}, 8);  // paper roll
  if (level >= 4) m.Box({0.08f, 0.8f, 0.7f}, {1.58f, 1.6f, 0}, p.glass, 0.05f);
  if (level >= 5) {
    for (float z : {-1.2f, 1.2f}) m.Box({2.64f, 0.12f, 0.2f}, {0.3f, 2.02f, z}, p.gold, 0.04f);
    Pot(m, p, {1.35f, 0, -0.8f}, 0.4f);
  }
}

void WashBasin(Model& m, const Palette& p, int level) {
  m.Box({0.9f, 1.2f, 1.3f}, {0, 0.6f, 0}, level >= 3 ? WoodOf(p, level) : kWhite, 0.12f);
  const std::array<engine::vec2, 4> bowl{{{0.2f, 0}, {0.5f, 0.1f}, {0.55f, 0.3f}, {0, 0.3f}}};
  m.Lathe(bowl, {0, 1.2f, 0}, kWhite, 12);
  m.Cylinder(0.38f, 0.04f, {0, 1.48f, 0}, kWater, vec3{0}, 10);
  m.Cylinder(0.05f, 0.4f, {0.35f, 1.6f, 0}, kSteel, vec3{0}, 6);           // tap
  if (level >= 2) m.Box({0.08f, 1, 1}, {0.45f, 2.4f, 0}, p.glass, 0.08f);  // mirror
  if (level >= 4) m.Box({0.1f, 1.1f, 1.1f}, {0.48f, 2.4f, 0}, level >= 5 ? p.gold : p.trim, 0.06f);
  if (level >= 4) m.Cylinder(0.1f, 0.3f, {-0.1f, 1.35f, 0.45f}, p.fabric, vec3{0}, 6);  // soap
}

void Tiles(Model& m, const Palette& p, int piece) {
  // Tiles up the far wall, mirrors, lights and plants, one more kind per level.
  switch (piece) {
    case 1:
      m.Box({0.08f, 1.2f, 13}, {0, 0.6f, 0}, Mix(p.trim, kWhite, 0.5f), 0.02f);
      break;
    case 2:
      for (int i = 0; i < 6; ++i)
        m.Box({0.09f, 0.2f, 1.9f}, {0, 1.3f, -5.5f + 2.2f * static_cast<float>(i)}, p.accent, 0.02f);
      break;
    case 3:
      for (float z : {-4.f, 4.f}) Pot(m, p, {-0.5f, 0, z}, 0.8f);
      break;
    case 4:
      for (float z : {-2.5f, 2.5f}) Lamp(m, p, {-0.3f, 2.4f, z});
      break;
    default:
      m.Box({0.1f, 0.14f, 13}, {0, 2.3f, 0}, p.gold, 0.03f);
      break;
  }
}

// --- cyber café

void GamingChair(Model& m, const Palette& p, int level) {
  // Plain cloth, then a racing seat in the livery's colours, and at the top a black one with coloured panels.
  const Color seat = level >= 5 ? kDark : level >= 3 ? p.accent : ClothOf(p, level);
  m.Box({1, 0.3f, 1}, {0, 0.8f, 0}, seat, 0.12f);
  m.Box({0.25f, 1.3f + 0.1f * static_cast<float>(level), 0.95f}, {0.5f, 1.5f, 0}, seat, 0.14f);
  if (level >= 5)
    for (float z : {-0.3f, 0.3f}) m.Box({0.27f, 1.4f, 0.16f}, {0.5f, 1.55f, z}, kGlowPurple, 0);
  m.Cylinder(0.08f, 0.6f, {0, 0.35f, 0}, kDark, vec3{0}, 6);
  for (float a : {0.f, 72.f, 144.f, 216.f, 288.f}) m.Box({0.6f, 0.08f, 0.1f}, {0, 0.06f, 0}, kDark, 0.02f, {0, a, 0});
  if (level >= 2)
    for (float z : {-0.5f, 0.5f}) m.Box({0.6f, 0.1f, 0.12f}, {0.05f, 1.2f, z}, kDark, 0.04f);  // arms
  if (level >= 4) m.Box({0.28f, 0.3f, 0.6f}, {0.55f, 2.3f, 0}, kDark, 0.1f);                   // headrest
  if (level >= 5) m.Box({0.27f, 0.15f, 0.97f}, {0.51f, 1.6f, 0}, p.gold, 0.05f);
}

void VendingMachine(Model& m, const Palette& p) {
  m.Box({0.9f, 2.3f, 1.4f}, {0, 1.15f, 0}, p.accent, 0.12f);
  m.Box({0.08f, 1.4f, 1.0f}, {-0.45f, 1.45f, -0.1f}, p.glass, 0);
  static constexpr std::array<Color, 3> kTins{{{0.95f, 0.3f, 0.3f, 1}, {0.98f, 0.8f, 0.2f, 1}, {0.3f, 0.7f, 0.95f, 1}}};
  for (int row = 0; row < 3; ++row)
    for (int i = 0; i < 3; ++i)
      m.Box({0.1f, 0.25f, 0.2f},
            {-0.5f, 1.0f + 0.42f * static_cast<float>(row), -0.45f + 0.35f * static_cast<float>(i)},
            kTins[static_cast<size_t>((row + i) % 3)], 0);
  m.Box({0.1f, 0.3f, 0.7f}, {-0.46f, 0.45f, -0.1f}, kDark, 0);  // the drawer at the bottom
}

void ComputerDesk(Model& m, const Palette& p, int level) {
  // One desk serves two players side by side.
  m.Box({1.2f, 0.1f, 3}, {0, 1.35f, 0}, level >= 3 ? kDark : WoodOf(p, level), 0.05f);
  for (float z : {-1.4f, 1.4f}) m.Box({1.1f, 1.3f, 0.1f}, {0, 0.65f, z}, kDark, 0.03f);
  for (float z : {-0.75f, 0.75f}) {
    const float size = 0.9f + 0.12f * static_cast<float>(level);
    m.Box({0.1f, size * 0.6f, size}, {0.3f, 1.75f + size * 0.2f, z}, kDark, 0.05f);
    m.Box({0.03f, size * 0.5f, size * 0.9f}, {0.24f, 1.75f + size * 0.2f, z}, level >= 2 ? kScreenGlow : kScreenBlue,
          0);
    m.Box({0.4f, 0.05f, 0.8f}, {-0.2f, 1.42f, z}, kDark, 0.02f);  // keyboard
  }
  if (level >= 2) m.Box({0.5f, 1, 0.4f}, {0.2f, 0.5f, 0}, kDark, 0.06f);                        // tower
  if (level >= 3) m.Box({0.04f, 0.05f, 0.36f}, {-0.06f, 0.7f, 0}, Color{0.3f, 1, 0.6f, 1}, 0);  // its lights
  if (level >= 4) m.Box({0.05f, 0.06f, 2.9f}, {-0.58f, 1.32f, 0}, kGlowPurple, 0);              // glow strip
  if (level >= 5) {
    m.Box({1.24f, 0.05f, 3.04f}, {0, 1.3f, 0}, p.gold, 0.02f);
    // A light bar along the top of the screens and a glowing mat under each keyboard, seen from afar.
    m.Box({0.14f, 0.08f, 2.6f}, {0.32f, 2.55f, 0}, kScreenGlow, 0);
    for (float z : {-0.75f, 0.75f}) m.Box({0.7f, 0.02f, 1.1f}, {-0.2f, 1.41f, z}, kGlowPurple, 0);
  }
}

// --- cinema

void CinemaSeat(Model& m, const Palette& p, int level) {
  // Facing the screen at -z.
  // Grey at first, then the train's upholstery, then deep red velvet.
  const Color seat = level >= 4 ? kVelvet : level >= 2 ? p.fabric : ClothOf(p, 1);
  m.Box({1.1f, 0.35f, 1}, {0, 0.75f, 0}, seat, 0.14f);
  m.Box({1.1f, 1.3f + 0.08f * static_cast<float>(level), 0.28f}, {0, 1.35f, 0.5f}, seat, 0.14f);
  for (float x : {-0.6f, 0.6f}) m.Box({0.16f, 0.9f, 1.1f}, {x, 0.55f, 0.1f}, level >= 4 ? p.gold : kDark, 0.06f);
  if (level >= 3) m.Box({0.9f, 0.2f, 0.5f}, {0, 1, -0.2f}, Mix(seat, kWhite, 0.2f), 0.1f);                 // cushion
  if (level >= 5) m.Cylinder(0.12f, 0.3f, {0.6f, 1.15f, -0.3f}, Color{0.95f, 0.3f, 0.3f, 1}, vec3{0}, 8);  // popcorn
}

void CinemaCarpet(Model& m, const Palette& p, float length) {
  constexpr float kWidth = kFurnitureMaxX - kFurnitureMinX - 0.1f;
  m.Box({kWidth, 0.05f, length}, {0, 0.03f, 0}, Color{0.36f, 0.12f, 0.17f, 1}, 0);
  m.Box({kWidth - 0.6f, 0.055f, length - 0.6f}, {0, 0.035f, 0}, Mix(Color{0.36f, 0.12f, 0.17f, 1}, p.accent, 0.25f), 0);
  const int lights = static_cast<int>(length / 1.6f);
  for (int i = 0; i < lights; ++i)
    m.Box({0.16f, 0.08f, 0.16f}, {-kWidth / 2 + 0.15f, 0.05f, -length / 2 + 1.6f * (static_cast<float>(i) + 0.5f)},
          Glowing({1, 0.9f, 0.5f, 1}), 0);
}

void Screen(Model& m, const Palette& p, int level) {
  // Across the front of the room, bigger every level.
  // Bigger every level, yet within the room: the aisle at one side, the wall at the other.
  const float width = 3.4f + 0.3f * static_cast<float>(level);
  const float height = width * 0.45f;
  m.Box({width + 0.3f, height + 0.3f, 0.2f}, {0, 1.4f + height / 2, 0}, level >= 4 ? p.accent : kDark, 0.1f);
  m.Box({width, height, 0.05f}, {0, 1.4f + height / 2, 0.12f},
        Glowing(level >= 3 ? Color{0.98f, 0.98f, 0.92f, 1} : kWhite, 0.9f), 0);
  if (level >= 2) m.Box({width * 0.6f, height * 0.4f, 0.02f}, {0, 1.5f + height / 2, 0.15f}, kScreenBlue, 0);
  if (level >= 4)
    for (float x : {-1.f, 1.f})
      m.Box({0.5f, height + 0.6f, 0.35f}, {x * (width / 2 - 0.05f), 1.1f + height / 2, 0.2f}, p.fabric,
            0.12f);  // curtains
  if (level >= 5)
    for (float x : {-1.f, 1.f})
      m.Box({0.6f, 1.2f, 0.6f}, {x * (width / 2 - 0.6f), 0.6f, 0.5f}, kDark, 0.1f);  // speakers
  if (level >= 6) m.Box({width + 0.5f, 0.2f, 0.3f}, {0, 1.55f + height, 0}, p.gold, 0.08f);
}

void Projector(Model& m, const Palette& p, int level) {
  // On a stand at the back, aimed at the screen.
  m.Cylinder(0.1f, 2.2f, {0, 1.1f, 0}, kDark, vec3{0}, 6);
  m.Box({0.9f, 0.55f, 1.1f}, {0, 2.45f, 0}, level >= 3 ? p.accent : kSteel, 0.12f);
  m.Cylinder(0.18f + 0.03f * static_cast<float>(level), 0.3f, {0, 2.45f, -0.65f}, kDark, {90, 0, 0}, 10);
  m.Cylinder(0.14f, 0.05f, {0, 2.45f, -0.8f}, kScreenGlow, {90, 0, 0}, 10);
  if (level >= 2)
    for (float z : {-0.2f, 0.3f}) m.Cylinder(0.3f, 0.12f, {0, 2.9f, z}, kDark, {0, 0, 90}, 10);  // reels
  if (level >= 4) m.Box({0.4f, 0.1f, 0.4f}, {0, 0.05f, 0}, kDark, 0.03f);
  if (level >= 5) m.Box({0.94f, 0.1f, 1.14f}, {0, 2.75f, 0}, p.gold, 0.04f);
}

// --- bathhouse

void Bathtub(Model& m, const Palette& p, int level) {
  const Color shell = level >= 3 ? p.trim : kWhite;
  m.Box({2, 0.9f, 3.2f}, {0, 0.45f, 0}, shell, 0.4f);
  m.Box({kBathWaterSize.x, 0.1f, kBathWaterSize.y}, kBathWater - vec3{0, 0.04f, 0}, kWater, 0.3f);
  // The tap: a post at the far end and its spout over the water.
  const Color tap = level >= 5 ? p.gold : kSteel;
  m.Cylinder(0.05f, 0.6f, {0.8f, 1.2f, 1.4f}, tap, vec3{0}, 6);
  m.Cylinder(0.045f, 0.36f, {0.8f, 1.48f, 1.24f}, tap, {90, 0, 0}, 6);
  if (level >= 2) {
    // Bubbles, spread along the water however many there are.
    const int bubbles = 3 + level;
    for (int i = 0; i < bubbles; ++i) {
      const float along = static_cast<float>(i) / static_cast<float>(bubbles - 1);
      m.Sphere(0.16f, {-0.5f + 0.22f * static_cast<float>(i % 5), 0.95f, -1.1f + 2.2f * along}, kWhite, vec3{1}, 4);
    }
  }
  if (level >= 4)
    for (float x : {-0.8f, 0.8f})
      for (float z : {-1.4f, 1.4f}) m.Sphere(0.16f, {x, 0.08f, z}, p.gold);  // clawed feet
  if (level >= 5) {
    // A gilded rim round the water, and gold taps.
    for (float x : {-0.95f, 0.95f}) m.Box({0.14f, 0.1f, 3.1f}, {x, 0.94f, 0}, p.gold, 0);
    for (float z : {-1.55f, 1.55f}) m.Box({2.0f, 0.1f, 0.14f}, {0, 0.94f, z}, p.gold, 0);
    m.Sphere(0.12f, {0.8f, 1.5f, 1.4f}, p.gold);
    Pot(m, p, {0.9f, 0, -2.1f}, 0.6f);
  }
}

void Towels(Model& m, const Palette& p, int level) {
  // A rack of towels, more and softer each level.
  m.Box({0.6f, 1.8f, 1.6f}, {0, 0.9f, 0}, WoodOf(p, level), 0.08f);
  const int towels = 1 + level;
  for (int i = 0; i < towels; ++i)
    m.Box({0.55f, 0.22f, 1.3f}, {-0.05f, 0.35f + 0.3f * static_cast<float>(i), 0},
          i % 2 == 0 ? p.fabricAlt : (level >= 3 ? p.fabric : kWhite), 0.1f);
  if (level >= 4) m.Box({0.3f, 0.3f, 0.3f}, {-0.1f, 1.95f, 0.4f}, Color{0.8f, 0.95f, 0.8f, 1}, 0.1f);  // soap basket
  if (level >= 5) m.Box({0.64f, 0.08f, 1.64f}, {0, 1.82f, 0}, p.gold, 0.03f);
}

// --- staff carriage

void Mops(Model& m, const Palette& p, int level) {
  m.Box({0.8f, 0.4f, 1.4f}, {0, 0.2f, 0}, level >= 3 ? p.accent : Color{0.35f, 0.55f, 0.85f, 1}, 0.12f);  // bucket
  const int tools = 1 + level;
  for (int i = 0; i < tools; ++i) {
    const float z = -0.6f + 1.2f * static_cast<float>(i) / static_cast<float>(std::max(tools - 1, 1));
    m.Cylinder(0.05f, 2.4f, {0.2f, 1.4f, z}, WoodOf(p, level), {0, 0, 8}, 6);
    m.Box({0.3f, 0.3f, 0.5f}, {0.05f, 0.25f, z}, i % 2 == 0 ? kWhite : Color{0.95f, 0.8f, 0.3f, 1}, 0.1f);
  }
  if (level >= 3) {
    // A cleaning cart with a rubbish sack, on wheels.
    m.Box({1.0f, 0.12f, 1.2f}, {-1.0f, 0.3f, 0}, kSteel, 0);
    m.Box({0.9f, 1.0f, 0.5f}, {-1.0f, 0.85f, 0.3f}, Color{0.3f, 0.3f, 0.36f, 1}, 0.12f);
    m.Box({0.06f, 0.9f, 1.2f}, {-1.45f, 0.8f, 0}, kSteel, 0);
    for (float z : {-0.5f, 0.5f}) m.Cylinder(0.12f, 0.08f, {-1.0f, 0.12f, z}, kDark, {0, 0, 90}, 6);
  }
  if (level >= 5) m.Box({0.84f, 0.08f, 1.44f}, {0, 0.42f, 0}, p.gold, 0.03f);
}

void StaffLockers(Model& m, const Palette& p) {
  for (int i = 0; i < 3; ++i) {
    const float z = -0.8f + 0.8f * static_cast<float>(i);
    m.Box({0.7f, 2.2f, 0.76f}, {0, 1.1f, z}, i % 2 == 0 ? p.fabricAlt : Mix(p.fabricAlt, kWhite, 0.3f), 0.06f);
    m.Box({0.06f, 0.3f, 0.06f}, {-0.37f, 1.2f, z + 0.25f}, kSteel, 0);
    m.Box({0.04f, 0.06f, 0.4f}, {-0.37f, 1.9f, z}, kDark, 0);  // air slots
  }
}

void UniformRack(Model& m, const Palette& p) {
  for (float z : {-0.9f, 0.9f}) m.Cylinder(0.06f, 2.2f, {0, 1.1f, z}, kSteel, vec3{0}, 6);
  m.Cylinder(0.05f, 1.9f, {0, 2.15f, 0}, kSteel, {90, 0, 0}, 6);
  for (int i = 0; i < 4; ++i) {
    const float z = -0.6f + 0.4f * static_cast<float>(i);
    m.Box({0.5f, 1.1f, 0.3f}, {0, 1.5f, z}, kWhite, 0.1f);                      // a jacket
    m.Box({0.52f, 0.5f, 0.32f}, {0, 1.05f, z}, Color{0.2f, 0.3f, 0.5f, 1}, 0);  // its apron
  }
  for (int i = 0; i < 4; ++i)
    m.Cylinder(0.4f, 0.05f, {-0.9f, 0.9f + 0.07f * static_cast<float>(i), 0}, kSteel, vec3{0}, 10);
  m.Box({0.7f, 0.85f, 0.7f}, {-0.9f, 0.43f, 0}, p.wood, 0.1f);  // the little cupboard the trays stand on
}

void BreakTable(Model& m, const Palette& p) {
  m.Cylinder(0.7f, 0.08f, {0, 1.2f, 0}, p.wood, vec3{0}, 12);
  m.Cylinder(0.08f, 1.2f, {0, 0.6f, 0}, kDark, vec3{0}, 6);
  for (float z : {-1.0f, 1.0f}) {
    m.Cylinder(0.32f, 0.1f, {0, 0.8f, z}, p.fabric, vec3{0}, 10);
    m.Cylinder(0.06f, 0.75f, {0, 0.38f, z}, kDark, vec3{0}, 6);
  }
  m.Cylinder(0.16f, 0.3f, {0.1f, 1.38f, -0.1f}, kWhite, vec3{0}, 8);  // the teapot
  m.Cylinder(0.08f, 0.14f, {-0.25f, 1.31f, 0.25f}, p.accent, vec3{0}, 6);
}

void WashingMachine(Model& m, const Palette& p, int level) {
  m.Box({1.4f, 1.6f, 1.4f}, {0, 0.8f, 0}, level >= 3 ? p.trim : kWhite, 0.16f);
  m.Cylinder(0.48f, 0.08f, {-0.71f, 0.8f, 0}, kDark, {0, 0, 90}, 14);
  m.Cylinder(0.38f, 0.1f, {-0.72f, 0.8f, 0}, p.glass, {0, 0, 90}, 14);
  m.Box({0.06f, 0.18f, 0.9f}, {-0.71f, 1.45f, 0}, kDark, 0.03f);
  if (level >= 2) m.Sphere(0.08f, {-0.74f, 1.45f, 0.35f}, Color{0.4f, 0.9f, 0.5f, 1});
  if (level >= 3) {
    // A basket of washing beside it, a line above with the sheets pegged out.
    m.Cylinder(0.4f, 0.5f, {-0.3f, 0.25f, 1.2f}, Color{0.86f, 0.7f, 0.46f, 1}, vec3{0}, 8);
    m.Box({0.6f, 0.2f, 0.6f}, {-0.3f, 0.55f, 1.2f}, kWhite, 0.08f);
  }
  if (level >= 4) m.Box({1, 0.4f, 1}, {0, 1.8f, 0}, p.fabricAlt, 0.15f);  // folded linen
  if (level >= 5) {
    m.Box({1.44f, 0.08f, 1.44f}, {0, 1.62f, 0}, p.gold, 0.04f);
    m.Box({0.05f, 0.05f, 3.2f}, {0.3f, 3.1f, 0}, kSteel, 0);
    for (float z : {-1.0f, 0.f, 1.0f}) m.Box({0.06f, 0.8f, 0.7f}, {0.3f, 2.7f, z}, z == 0 ? p.fabric : kWhite, 0);
  }
}

void Storage(Model& m, const Palette& p, int level) {
  // Shelves of supplies, filling up.
  const Color wood = WoodOf(p, level);
  m.Box({0.9f, 2.6f, 2.4f}, {0.2f, 1.3f, 0}, wood, 0.1f);
  for (int shelf = 0; shelf < std::min(level, 4); ++shelf) {
    const float y = 0.5f + 0.6f * static_cast<float>(shelf);
    for (int i = 0; i < 3; ++i)
      m.Box({0.6f, 0.4f, 0.6f}, {-0.15f, y, -0.75f + 0.75f * static_cast<float>(i)},
            (shelf + i) % 2 == 0 ? Color{0.86f, 0.7f, 0.46f, 1} : p.fabricAlt, 0.08f);
  }
  if (level >= 3)
    for (float z : {-0.6f, 0.5f}) m.Box({0.7f, 0.5f, 0.8f}, {0.2f, 2.85f, z}, Color{0.86f, 0.7f, 0.46f, 1}, 0.06f);
  if (level >= 5) {
    m.Box({0.94f, 0.12f, 2.44f}, {0.2f, 2.62f, 0}, p.gold, 0.04f);
    m.Box({0.5f, 1.6f, 0.5f}, {-0.7f, 0.8f, -1.5f}, Color{0.86f, 0.7f, 0.46f, 1}, 0.06f);  // a ladder's crate
    for (float y : {0.5f, 1.0f, 1.5f}) m.Box({0.08f, 0.06f, 0.6f}, {-0.98f, y, -1.5f}, p.wood, 0);
  }
}

// --- lived-in things

void WallPicture(Model& m, const Palette& p) {
  const Color sky = p.world == World::Desert ? Color{0.98f, 0.66f, 0.40f, 1}
                    : p.world == World::Snow ? Color{0.46f, 0.62f, 0.86f, 1}
                                             : Color{0.56f, 0.80f, 0.96f, 1};
  m.Box({0.08f, 0.9f, 0.9f}, {0, 1.65f, 0}, p.gold, 0);
  m.Box({0.1f, 0.72f, 0.72f}, {0.02f, 1.65f, 0}, sky, 0);
  switch (p.world) {
    case World::Desert:  // the sun over a dune
      m.Box({0.12f, 0.26f, 0.72f}, {0.03f, 1.42f, 0}, Color{0.96f, 0.78f, 0.48f, 1}, 0);
      m.Box({0.12f, 0.2f, 0.2f}, {0.03f, 1.78f, 0.12f}, Color{1, 0.92f, 0.5f, 1}, 0, {45, 0, 0});
      break;
    case World::Snow:  // a white peak
      m.Box({0.12f, 0.42f, 0.42f}, {0.03f, 1.5f, 0}, kWhite, 0, {45, 0, 0});
      break;
    case World::Meadow:  // a green hill and a red roof
      m.Box({0.12f, 0.26f, 0.72f}, {0.03f, 1.42f, 0}, kLeaf, 0);
      m.Box({0.12f, 0.16f, 0.16f}, {0.04f, 1.6f, -0.14f}, p.accent, 0, {45, 0, 0});
      break;
  }
}

void WallLamp(Model& m, const Palette& p) {
  m.Box({0.3f, 0.1f, 0.1f}, {0.15f, 1.95f, 0}, p.gold, 0);
  const Color shade = p.world == World::Snow ? p.accent : p.world == World::Desert ? kFlame : kShade;
  m.Cone(0.26f, 0.34f, {0.32f, 2.05f, 0}, Glowing(shade, 0.85f), vec3{0}, 6);
}

void FloorLamp(Model& m, const Palette& p) { Lamp(m, p, {0, 0, 0}); }

void PottedPlant(Model& m, const Palette& p, float size) { Pot(m, p, {0, 0, 0}, size); }

void LowShelf(Model& m, const Palette& p) {
  m.Box({0.7f, 1.1f, 1.8f}, {0, 0.55f, 0}, p.wood, 0);
  static constexpr std::array<Color, 4> kSpines{
      {{0.86f, 0.27f, 0.22f, 1}, {0.30f, 0.50f, 0.80f, 1}, {0.95f, 0.80f, 0.30f, 1}, {0.36f, 0.62f, 0.36f, 1}}};
  for (int i = 0; i < 5; ++i) {
    const float z = -0.68f + 0.34f * static_cast<float>(i);
    const Color tone = kSpines[static_cast<size_t>(i) % kSpines.size()];
    switch (p.world) {
      case World::Desert:  // painted jars
        m.Cylinder(0.14f, 0.34f, {-0.05f, 1.27f, z}, i % 2 == 0 ? kTerracotta : p.trim, vec3{0}, 6);
        break;
      case World::Snow:  // mugs and a row of books
        m.Box({0.4f, 0.42f, 0.1f}, {0, 1.31f, z}, tone, 0);
        if (i % 2 == 0) m.Cylinder(0.1f, 0.16f, {-0.2f, 1.18f, z + 0.15f}, kWhite, vec3{0}, 6);
        break;
      case World::Meadow:  // books, leaning
        m.Box({0.42f, 0.46f, 0.12f}, {0, 1.33f, z}, tone, 0, {i == 4 ? 20.f : 0.f, 0, 0});
        break;
    }
  }
}

void Suitcases(Model& m, const Palette& p) {
  m.Box({0.9f, 0.6f, 1.1f}, {0, 0.3f, 0}, Color{0.55f, 0.33f, 0.22f, 1}, 0.1f);
  m.Box({0.7f, 0.45f, 0.85f}, {0.05f, 0.83f, 0.05f}, p.fabricAlt, 0, {0, 12, 0});
  m.Box({0.12f, 0.1f, 0.4f}, {-0.47f, 0.4f, 0}, p.gold, 0);  // the clasp
}

void BlanketChest(Model& m, const Palette& p) {
  m.Box({0.9f, 0.55f, 1.4f}, {0, 0.28f, 0}, p.wood, 0.06f);
  m.Box({0.96f, 0.16f, 1.46f}, {0, 0.62f, 0}, Mix(p.wood, kWhite, 0.15f), 0.08f);  // the lid
  for (const float z : {-0.45f, 0.45f}) m.Box({1.0f, 0.68f, 0.12f}, {0, 0.38f, z}, p.trim, 0);
  m.Box({0.08f, 0.2f, 0.24f}, {-0.5f, 0.5f, 0}, p.gold, 0);  // the clasp, to the aisle
}

void Basket(Model& m, const Palette& p) {
  constexpr Color kWicker{0.86f, 0.68f, 0.40f, 1};
  m.Cylinder(0.36f, 0.5f, {0, 0.25f, 0}, kWicker, vec3{0}, 8);
  m.Cylinder(0.39f, 0.08f, {0, 0.5f, 0}, Mix(kWicker, kHair, 0.4f), vec3{0}, 8);  // the rim
  m.Box({0.5f, 0.16f, 0.42f}, {0, 0.6f, 0}, p.fabricAlt, 0.06f);
}

void Hearth(Model& m, const Palette& p) {
  switch (p.world) {
    case World::Snow:
      m.Box({0.9f, 1.0f, 0.9f}, {0, 0.55f, 0}, kDark, 0.12f);
      m.Box({0.08f, 0.4f, 0.5f}, {-0.46f, 0.55f, 0}, Glowing(kFlame), 0);
      m.Cylinder(0.16f, 1.5f, {0.1f, 1.8f, 0}, kDark, vec3{0}, 6);
      m.Box({1.2f, 0.08f, 1.2f}, {0, 0.04f, 0}, p.accent, 0);
      break;
    case World::Desert:
      m.Cylinder(0.5f, 0.24f, {0, 0.7f, 0}, p.gold, vec3{0}, 8);
      m.Cylinder(0.4f, 0.06f, {0, 0.83f, 0}, Glowing(kFlame, 0.9f), vec3{0}, 8);
      for (const engine::vec2 leg : {engine::vec2{0, 0.35f}, engine::vec2{0.3f, -0.18f}, engine::vec2{-0.3f, -0.18f}})
        m.Box({0.06f, 0.7f, 0.06f}, {leg.x, 0.32f, leg.y}, p.gold, 0);
      break;
    case World::Meadow: {
      m.Cylinder(0.42f, 0.5f, {0, 0.25f, 0}, Color{0.80f, 0.62f, 0.36f, 1}, vec3{0}, 8);
      static constexpr std::array<Color, 3> kFlowers{
          {{0.98f, 0.45f, 0.55f, 1}, {1, 0.86f, 0.3f, 1}, {0.96f, 0.96f, 1, 1}}};
      for (int i = 0; i < 3; ++i)
        m.Sphere(0.2f, {0.22f * static_cast<float>(i - 1), 0.6f, 0.1f * static_cast<float>(i % 2)},
                 kFlowers[static_cast<size_t>(i)], vec3{1}, 4);
      break;
    }
  }
}

// --- staff

std::string_view RoleName(Role role) {
  static constexpr std::array<std::string_view, 4> kNames{"Attendant", "Chef", "Bartender", "Waiter"};
  return kNames[static_cast<size_t>(role)];
}

void StaffFigure(Model& m, Role role) {
  struct Look {
    Color shirt;
    Color trousers;
    Color extra;
  };
  static constexpr Look kLooks[] = {
      {{0.92f, 0.34f, 0.34f, 1}, {0.22f, 0.24f, 0.34f, 1}, {0.98f, 0.8f, 0.3f, 1}},    // receptionist: cap
      {{0.97f, 0.97f, 0.97f, 1}, {0.25f, 0.25f, 0.28f, 1}, {0.99f, 0.99f, 0.99f, 1}},  // chef: toque
      {{0.18f, 0.18f, 0.22f, 1}, {0.18f, 0.18f, 0.22f, 1}, {0.85f, 0.2f, 0.25f, 1}},   // bartender: bow tie
      {{0.97f, 0.95f, 0.9f, 1}, {0.2f, 0.3f, 0.5f, 1}, {0.2f, 0.3f, 0.5f, 1}},         // waiter: apron
  };
  const Look& look = kLooks[static_cast<int>(role)];
  for (float z : {-0.25f, 0.25f}) m.Capsule(0.2f, 1.1f, {0, 0.55f, z}, look.trousers, vec3{0}, 6);
  m.Capsule(0.5f, 1.3f, {0, 1.5f, 0}, look.shirt, vec3{0}, 8);
  for (float z : {-0.62f, 0.62f}) m.Capsule(0.15f, 0.9f, {0, 1.5f, z}, look.shirt, vec3{0}, 6);
  m.Sphere(0.62f, {0, 2.55f, 0}, kSkin, vec3{1}, 8);
  m.Sphere(0.64f, {0.08f, 2.72f, 0}, kHair, vec3{1, 0.8f, 1}, 6);
  for (float z : {-0.2f, 0.2f}) m.Sphere(0.07f, {-0.58f, 2.6f, z}, kDark, vec3{1}, 4);  // eyes
  switch (role) {
    case Role::Receptionist:
      m.Cylinder(0.5f, 0.25f, {0, 3.2f, 0}, look.extra, vec3{0}, 10);
      break;
    case Role::Chef:
      m.Cylinder(0.45f, 0.5f, {0, 3.3f, 0}, look.extra, vec3{0}, 10);
      m.Sphere(0.5f, {0, 3.6f, 0}, look.extra, vec3{1, 0.7f, 1}, 8);
      break;
    case Role::Bartender:
      m.Box({0.1f, 0.18f, 0.4f}, {-0.5f, 2.05f, 0}, look.extra, 0.05f);
      break;
    case Role::Waiter:
      m.Box({0.1f, 0.9f, 0.8f}, {-0.48f, 1.1f, 0}, look.extra, 0.05f);
      break;
  }
}

}  // namespace content::carriages::furniture
