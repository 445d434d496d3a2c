/*
 * Builds two tutorial prefabs out of plain shapes and sprites and registers them under their names
 * in the catalogue. BuildHand lays out the pointing hand over its ring. BuildWornReception puts
 * the static shell in one child, then makes a board, sparkles, smoke and a hand position for each
 * of three spots, all placed by SpotZ, so the parts that share a number also share a place.
 */
#include "content/guide/guide_props.h"

#include <array>
#include <memory>
#include <string>

#include "content/kit/catalogue.h"
#include "content/kit/widget.h"
#include "content/screens/look.h"
#include "content/train/carriages/carriage_kit.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/material.h"
#include "engine/render/mesh_kit.h"
#include "engine/render/mesh_renderer.h"

namespace content {
namespace {
using engine::Color;
using engine::vec2;
using engine::vec3;
namespace mk = engine::kit;

// The ring sits on the point; the finger's tip touches the ring from below right, so it never hides the target.
constexpr float kRing = 96;
constexpr float kHand = 120;
// At size 120 the finger tip of "hand_up" lies about 45 above and 6 left of the sprite's middle,
// so this offset brings it to about (25, -27), within the ring's radius of 48. A change to the
// size or to the drawn hand needs a new offset.
constexpr vec2 kHandOffset{32, -72};
constexpr Color kRingColor{1, 0.86f, 0.3f, 0.55f};

void BuildHand(engine::Object& root) {
  kit::Widget click(root);
  click.Size({kRing, kRing});
  // A corner radius of half the side, 48 of 96, turns the square panel into a circle.
  auto ring = click.Panel("Focus", {kRing, kRing}, kRingColor, static_cast<int>(kRing / 2));
  ring.At(kit::Center());
  look::Sprite(click, "Hand", "hand_up", kHand).At(kit::Center(kHandOffset));
}

// The reception carriage as it was found: bare chassis, faded walls, holes in the floor under smoke and dust. Each
// repair tap lays a fresh board over one hole, clears its smoke and throws sparkles; the last tap blows the dust
// away. It stands in the reception's place, so it has the carriages' width and length.
namespace cr = carriages;
constexpr Color kFaded{0.66f, 0.6f, 0.52f, 1};
constexpr Color kFadedDark{0.5f, 0.45f, 0.4f, 1};
constexpr Color kOldFloor{0.55f, 0.47f, 0.38f, 1};
constexpr Color kHole{0.18f, 0.14f, 0.12f, 1};
constexpr Color kChassis{0.27f, 0.27f, 0.3f, 1};
constexpr Color kFreshBoard{0.96f, 0.72f, 0.42f, 1};
constexpr Color kSmoke{0.6f, 0.6f, 0.63f, 1};
constexpr Color kSmokeDark{0.45f, 0.45f, 0.5f, 1};
constexpr Color kDust{0.78f, 0.72f, 0.62f, 1};
constexpr Color kSparkFrom{1, 0.95f, 0.5f, 1};
constexpr Color kSparkTo{1, 0.7f, 0.2f, 1};
constexpr float kSpotX = 1.2f;
// The boards take their depth from this size too, so they grow with the holes.
constexpr vec3 kHoleSize{3.2f, 0.1f, 2.4f};

void WornShell(cr::Model& m, float length) {
  const float w = cr::kHalfWidth * 2;
  const float floorY = cr::kFloorY;
  const float wallY = floorY + cr::kWallHeight / 2;
  m.Box({w - 1.4f, 1.1f, length - 1.5f}, {0, floorY - 1.0f, 0}, kChassis, 0.2f);
  for (float z : {-length / 3, length / 3}) {
    m.Box({w - 3, 0.7f, 2.6f}, {0, 0.9f, z}, kChassis, 0.15f);
    // The height of the centre equals the radius, 0.55, so the wheels touch y 0.
    for (float x : {-3.2f, 3.2f})
      for (float dz : {-0.8f, 0.8f}) m.Cylinder(0.55f, 0.4f, {x, 0.55f, z + dz}, kFadedDark, {0, 0, 90});
  }
  // The slab's top comes out at floorY + 0.005, because its centre lies 0.22 down and half its
  // thickness is 0.225.
  m.Box({w, 0.45f, length}, {0, floorY - 0.22f, 0}, kOldFloor, 0.15f);
  // Walls worn down unevenly, the near one broken lower, so the holes show from the camera.
  m.Box({cr::kWallThickness, cr::kWallHeight, length}, {-cr::kHalfWidth + 0.25f, wallY, 0}, kFaded, 0.2f);
  // This low piece runs from -0.475 to 0.075 of the length and the taller one from 0.18 to 0.48,
  // which leaves a gap between them.
  m.Box({cr::kWallThickness, cr::kWallHeight * 0.45f, length * 0.55f},
        {cr::kHalfWidth - 0.25f, floorY + cr::kWallHeight * 0.22f, -length * 0.2f}, kFaded, 0.2f);
  m.Box({cr::kWallThickness, cr::kWallHeight * 0.7f, length * 0.3f},
        {cr::kHalfWidth - 0.25f, floorY + cr::kWallHeight * 0.35f, length * 0.33f}, kFadedDark, 0.2f);
  for (float z : {-length / 2 + 0.25f, length / 2 - 0.25f})
    m.Box({w, cr::kEndWallHeight, 0.5f}, {0, floorY + cr::kEndWallHeight / 2, z}, kFaded, 0.15f);
  // The old desk, tipped over, and loose planks.
  m.Box({3.4f, 1.1f, 1.2f}, {-2.2f, floorY + 0.5f, length * 0.38f}, kFadedDark, 0.1f, {0, 15, 80});
  m.Box({0.3f, 0.12f, 3.2f}, {-1.6f, floorY + 0.08f, -length * 0.38f}, kOldFloor, 0.04f, {0, 35, 0});
  m.Box({0.3f, 0.12f, 2.6f}, {-1.2f, floorY + 0.2f, -length * 0.36f}, kOldFloor, 0.04f, {0, -20, 8});
}

// Gives the middle of slice `i` when the length is cut into `count` equal slices: with three,
// -length/3, 0 and length/3. `i` counts from 0 and `count` must not be 0.
float SpotZ(std::size_t i, std::size_t count, float length) {
  return -length / 2 + length * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
}

void BuildWornReception(engine::Object& root) {
  constexpr std::size_t kSpots = 3;
  const float length = cr::CarriageLength(1);
  const float floorY = cr::kFloorY;
  cr::Model shell;
  WornShell(shell, length);
  // The holes are dark slabs laid on the floor, not cuts in it. Their tops stand at floorY + 0.07,
  // above the floor's 0.005, so the two faces don't fight for the same depth.
  for (std::size_t i = 0; i < kSpots; ++i)
    shell.Box(kHoleSize, {kSpotX, floorY + 0.02f, SpotZ(i, kSpots, length)}, kHole, 0.05f);
  shell.Into(cr::Child(root, "Body"));

  engine::Object& chips = cr::Child(root, "chip");
  engine::Object& effects = cr::Child(root, "Upgrade");
  engine::Object& smokes = cr::Child(root, "Smokes");
  engine::Object& hands = cr::Child(root, "GuideHandPos");
  for (std::size_t i = 0; i < kSpots; ++i) {
    const std::string number = " (" + std::to_string(i + 1) + ")";
    const vec3 spot{kSpotX, floorY, SpotZ(i, kSpots, length)};
    cr::Model board;
    // Three planks 1.0 wide and 1.05 apart leave seams of 0.05. Their tops, 0.18 above the floor,
    // cover the hole's 0.07, and they overlap it by 0.2 at either end.
    for (float dx : {-1.05f, 0.0f, 1.05f})
      board.Box({1.0f, 0.16f, kHoleSize.z + 0.4f}, {dx, 0.1f, 0}, kFreshBoard, 0.05f);
    board.Into(cr::Child(chips, "chip" + number, spot));
    cr::AddSparkles(cr::Child(effects, "Upgrade" + number, spot + vec3{0, 0.5f, 0}), 24, kSparkFrom, kSparkTo, 2.5f);
    cr::Model puff;
    puff.Sphere(0.9f, {0, 1.2f, 0}, kSmoke)
        .Sphere(0.7f, {0.8f, 1.8f, 0.4f}, kSmokeDark)
        .Sphere(0.6f, {-0.6f, 2.3f, -0.3f}, kSmoke);
    puff.Into(cr::Child(smokes, "Smoke" + number, spot));
    cr::Child(hands, "Pos" + number, spot);
  }
  // The number is written out because the loop names 1 to 3; with a larger kSpots this name would
  // be taken twice.
  cr::Child(hands, "Pos (4)", {0, floorY + 0.5f, 0});
  cr::Model dust;
  for (int i = 0; i < 14; ++i) {
    // Runs from 0 to 1 over the 14 puffs, so the divisor is one less than the loop's count. Across
    // the carriage, (i * 7) % 5 gives 0, 2, 4, 1, 3 and repeats, which places the puffs at x -3.2,
    // 0, 3.2, -1.6 and 1.6 and keeps neighbours from lining up.
    const float t = static_cast<float>(i) / 13.0f;
    dust.Sphere(0.7f + 0.25f * static_cast<float>(i % 3),
                {-3.2f + 6.4f * static_cast<float>((i * 7) % 5) / 4, 0.1f, -length / 2 + 1 + (length - 2) * t}, kDust,
                {1.6f, 0.25f, 1.2f});
  }
  dust.Into(cr::Child(root, "Dust", {0, floorY, 0}));
}

}  // namespace

void AddGuideProps(engine::Engine& engine) {
  kit::Catalogue catalogue(engine);
  catalogue.AddPrefab("Other/Click", BuildHand);
  catalogue.AddPrefab("Carriage/Train worn", BuildWornReception);
}

}  // namespace content
