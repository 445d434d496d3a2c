/*
 * Registers the scenery's shared material and a set of named templates, whose callbacks furnish
 * the root object they are given. Shapes are listed as primitives in a Sculpt and merged, so a
 * variant is one mesh on one child object. A tree root carries a PickOneChild over its variants;
 * the stone root nests two levels of it, first by world model and then at random. Coordinates are
 * local to the root with y 0 at the rails' tops, so what stands on the ground is measured from
 * kGroundY. The shapes share one material, so a change to it reaches them all.
 */
#include "content/train/scenery/scenery.h"

#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include <fmt/format.h>

#include "content/train/scenery/sculpt.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "train/scenery/pick_one_child.h"
#include "train/world/path_graph.h"

namespace content {
namespace {

using engine::Object;
using game::PickOneChild;
using scenery::Color;
using scenery::Sculpt;
using scenery::Shade;
using scenery::vec2;
using scenery::vec3;
using Look = std::shared_ptr<engine::Material>;

// The rails' tops are at y 0, where the wheels run; the ground lies below the ballast.
constexpr float kGroundY = -0.5f;
// Far past both ends of every view: the train's front and the end of the longest train zoomed out.
constexpr vec2 kGroundSize{460, 800};
// With a length of 800 the ground runs from z -520 to 280, so it reaches much further toward -z
// than toward +z.
constexpr float kGroundCentreZ = -120;
constexpr float kRailPieceLength = 5;
// Measured between the centres of the two rails, which therefore lie at x -3.5 and 3.5.
constexpr float kGauge = 7;

struct WorldLook {
  std::string_view name;
  Color ground;
};
// The order counts: AddScenery numbers the worlds by index + 1, so the meadow's ground becomes
// World1 and the snow's World3. The Tree_W1 to Tree_W3 templates are written out by hand in the
// same order and must be kept in step.
constexpr std::array<WorldLook, 3> kWorlds{{
    {"meadow", Color{0.55f, 0.77f, 0.36f, 1}},
    {"desert", Color{0.93f, 0.79f, 0.53f, 1}},
    {"snow", Color{0.90f, 0.94f, 0.99f, 1}},
}};

// Creates the object in the scene of the current engine, so an engine has to be current whenever a
// template is built.
Object& Child(Object& parent, std::string_view name) {
  return engine::Engine::Current().scene().Create(std::string(name), &parent);
}

// A parent that shows one of its children each time it comes out of the pool.
Object& Variants(Object& root, PickOneChild::Pick pick, float minScale = 1, float maxScale = 1) {
  auto& chooser = root.Add<PickOneChild>();
  chooser.pick = pick;
  chooser.minScale = minScale;
  chooser.maxScale = maxScale;
  return root;
}

// Runs `shape` at once on a local Sculpt. Into builds a mesh of its own, so nothing refers to the
// Sculpt after the return. The last argument gives each variant a blob shadow, which the ground
// and the rails go without.
void Variant(Object& parent, std::string_view name, const Look& look, const std::function<void(Sculpt&)>& shape) {
  Sculpt model;
  shape(model);
  model.Into(Child(parent, name), look, true);
}

// --- meadow

constexpr Color kBark{0.52f, 0.34f, 0.20f, 1};
constexpr Color kLeaf{0.30f, 0.62f, 0.26f, 1};
constexpr std::array kFlowers{Color{0.96f, 0.36f, 0.42f, 1}, Color{1, 0.86f, 0.25f, 1}, Color{1, 1, 1, 1},
                              Color{0.70f, 0.50f, 0.95f, 1}};

// Scatters flowers around the root's origin, the same way for the same arguments; `seed` is the
// starting angle in radians, so different seeds turn the whole ring.
void Flowers(Sculpt& model, int count, float radius, float seed) {
  for (int i = 0; i < count; ++i) {
    // A step of 2.4 radians, about 137.5 degrees, is close to the golden angle, so successive
    // flowers don't line up in spokes.
    const float angle = seed + static_cast<float>(i) * 2.4f;
    // Keeps each flower between half of `radius` and the full radius, which leaves the middle free
    // for the plant. For i = 3 the fraction of 1.11 is 0.11, so with a radius of 2.2 the flower
    // stands 2.2 * 0.555 = 1.22 out.
    const float out = radius * (0.5f + 0.5f * std::fmod(static_cast<float>(i) * 0.37f, 1.0f));
    const vec3 at{std::cos(angle) * out, kGroundY + 0.25f, std::sin(angle) * out};
    model.Cylinder(0.05f, 0.4f, at - vec3{0, 0.1f, 0}, kLeaf, 4);
    model.Ball(0.22f, at + vec3{0, 0.15f, 0}, kFlowers[static_cast<size_t>(i) % kFlowers.size()], vec3{1}, 5);
  }
}

void MeadowTrees(Object& root, const Look& look) {
  Variants(root, PickOneChild::Pick::AtRandom, 0.85f, 1.25f);
  Variant(root, "Oak", look, [](Sculpt& m) {
    m.Cylinder(0.38f, 3.4f, {0, 1.1f, 0}, kBark);
    m.Ball(2.1f, {0, 4.4f, 0}, kLeaf);
    m.Ball(1.5f, {1.3f, 3.7f, 0.5f}, Shade(kLeaf, 0.15f));
    m.Ball(1.6f, {-1.2f, 3.8f, -0.4f}, Shade(kLeaf, -0.15f));
    m.Ball(0.3f, {0.9f, 5.2f, -1.4f}, kFlowers[0], vec3{1}, 5);
    m.Ball(0.3f, {-0.8f, 4.6f, 1.6f}, kFlowers[0], vec3{1}, 5);
  });
  Variant(root, "Poplar", look, [](Sculpt& m) {
    m.Cylinder(0.28f, 2.4f, {0, 0.7f, 0}, kBark);
    m.Capsule(1.25f, 6, {0, 4.6f, 0}, Shade(kLeaf, -0.1f));
    Flowers(m, 5, 2.2f, 0.4f);
  });
  Variant(root, "Bushes", look, [](Sculpt& m) {
    m.Ball(1.3f, {0, kGroundY + 0.8f, 0}, kLeaf, {1, 0.8f, 1});
    m.Ball(1.0f, {1.4f, kGroundY + 0.6f, 0.5f}, Shade(kLeaf, 0.12f), {1, 0.8f, 1});
    m.Ball(0.9f, {-1.2f, kGroundY + 0.5f, -0.6f}, Shade(kLeaf, -0.1f), {1, 0.8f, 1});
    Flowers(m, 7, 2.8f, 1.1f);
  });
}

// --- desert

constexpr Color kCactus{0.36f, 0.62f, 0.34f, 1};
constexpr Color kPalmTrunk{0.74f, 0.56f, 0.36f, 1};
constexpr Color kFrond{0.34f, 0.66f, 0.30f, 1};
constexpr Color kDryBush{0.66f, 0.62f, 0.32f, 1};

void DesertTrees(Object& root, const Look& look) {
  Variants(root, PickOneChild::Pick::AtRandom, 0.85f, 1.2f);
  Variant(root, "Saguaro", look, [](Sculpt& m) {
    m.Capsule(0.6f, 6.4f, {0, 2.6f, 0}, kCactus, vec3{0}, 7);
    // An arm is a lying capsule whose ends are buried in the trunk and in an upright capsule. This
    // one spans x 0.05 to 1.85, and the upright stands at 1.75, so no open joint shows.
    m.Capsule(0.38f, 1.8f, {0.95f, 2.3f, 0}, kCactus, {0, 0, 90}, 6);
    m.Capsule(0.38f, 2.2f, {1.75f, 3.1f, 0}, kCactus, vec3{0}, 6);
    m.Capsule(0.34f, 1.6f, {-0.85f, 3.3f, 0}, kCactus, {0, 0, 90}, 6);
    m.Capsule(0.34f, 1.6f, {-1.5f, 3.9f, 0}, kCactus, vec3{0}, 6);
    m.Ball(0.22f, {0, 5.85f, 0}, Color{0.98f, 0.45f, 0.60f, 1}, vec3{1}, 5);
  });
  Variant(root, "Palm", look, [](Sculpt& m) {
    // Four sections climb 1.6 at a time but are 1.7 high, so they overlap. Each moves 0.22 along x
    // and leans the same way, which together read as one curved trunk ending just under `top`.
    for (int i = 0; i < 4; ++i) {
      const float y = 0.3f + static_cast<float>(i) * 1.6f;
      m.Cylinder(0.34f - static_cast<float>(i) * 0.03f, 1.7f, {static_cast<float>(i) * 0.22f, y, 0},
                 i % 2 == 0 ? kPalmTrunk : Shade(kPalmTrunk, -0.1f), 7, {0, 0, -6});
    }
    const vec3 top{0.8f, 6.4f, 0};
    for (int i = 0; i < 6; ++i) {
      const float turn = static_cast<float>(i) * 60;
      // The box takes its turn in degrees, the sine and cosine need radians.
      const float rad = turn * std::numbers::pi_v<float> / 180;
      // The frond's long side is its z axis, so sine goes to x and cosine to z to move it the way
      // it points. At a turn of 90 it would shift along +x only. The centre lies 1.5 out and half
      // the length is 1.7, so the inner ends meet over the trunk.
      m.Box({0.9f, 0.14f, 3.4f}, top + vec3{std::sin(rad) * 1.5f, -0.45f, std::cos(rad) * 1.5f},
            i % 2 == 0 ? kFrond : Shade(kFrond, 0.12f), 0, {18, turn, 0});
    }
    m.Ball(0.28f, top + vec3{0.3f, -0.35f, 0}, Color{0.45f, 0.30f, 0.18f, 1}, vec3{1}, 5);
    m.Ball(0.28f, top + vec3{-0.2f, -0.4f, 0.3f}, Color{0.45f, 0.30f, 0.18f, 1}, vec3{1}, 5);
  });
  Variant(root, "Scrub", look, [](Sculpt& m) {
    m.Ball(0.9f, {0, kGroundY + 0.6f, 0}, kDryBush, {1, 0.75f, 1}, 7);
    m.Ball(0.7f, {1.2f, kGroundY + 0.45f, 0.4f}, Shade(kDryBush, 0.12f), {1, 0.75f, 1}, 7);
    m.Box({1.2f, 0.6f, 0.9f}, {-1.3f, kGroundY + 0.3f, -0.4f}, Color{0.82f, 0.50f, 0.33f, 1}, 0.2f, {0, 25, 0});
    m.Capsule(0.25f, 1.2f, {0.4f, kGroundY + 0.6f, -1.2f}, kCactus);
  });
}

// --- snow

constexpr Color kPine{0.18f, 0.45f, 0.34f, 1};
constexpr Color kSnow{0.96f, 0.98f, 1, 1};
constexpr Color kSnowShade{0.82f, 0.88f, 0.97f, 1};

// Tiers of branches, each under a cap of snow, on a short trunk standing at `foot`.
void Pine(Sculpt& m, int tiers, float width, vec3 foot) {
  m.Cylinder(0.3f, 1.6f, foot + vec3{0, 0.3f, 0}, kBark);
  for (int i = 0; i < tiers; ++i) {
    // Each tier loses 22% of `width`: for a width of 2.3 the radii are 2.3, 1.79 and 1.29. Five
    // tiers are the limit, as a sixth would get a negative radius.
    const float radius = width * (1 - static_cast<float>(i) * 0.22f);
    const float y = 1.8f + static_cast<float>(i) * 1.45f;
    // Tiers are 2.4 high but only 1.45 apart, so each one covers the tip of the tier below.
    m.Cone(radius, 2.4f, foot + vec3{0, y, 0}, i % 2 == 0 ? kPine : Shade(kPine, 0.08f), 9);
    // The cap's tip sits 0.03 above the branches' tip, and its rim is wider than the cone at that
    // height, so the green doesn't poke through the snow.
    m.Cone(radius * 0.55f, 1.1f, foot + vec3{0, y + 0.68f, 0}, kSnow, 9);
  }
}

void SnowTrees(Object& root, const Look& look) {
  Variants(root, PickOneChild::Pick::AtRandom, 0.85f, 1.25f);
  Variant(root, "Pine", look, [](Sculpt& m) {
    // A ball flattened to 0.15 of its height makes a low drift round the foot, rising 0.33 above
    // the ground.
    m.Ball(2.2f, {0, kGroundY, 0}, kSnowShade, {1, 0.15f, 1}, 8);
    Pine(m, 3, 2.3f, {0, kGroundY, 0});
  });
  Variant(root, "TallPine", look, [](Sculpt& m) {
    m.Ball(1.8f, {0, kGroundY, 0}, kSnowShade, {1, 0.15f, 1}, 8);
    Pine(m, 4, 1.8f, {0, kGroundY, 0});
  });
  Variant(root, "Snowman", look, [](Sculpt& m) {
    m.Ball(1.0f, {0, kGroundY + 0.85f, 0}, kSnow, vec3{1}, 9);
    m.Ball(0.72f, {0, kGroundY + 2.25f, 0}, kSnow, vec3{1}, 9);
    m.Ball(0.5f, {0, kGroundY + 3.25f, 0}, kSnow, vec3{1}, 8);
    // Turned by -90 about x, the cone points along -z; it starts inside the head, whose radius is
    // 0.5.
    m.Cone(0.12f, 0.6f, {0, kGroundY + 3.25f, -0.68f}, Color{1, 0.55f, 0.15f, 1}, 5, {-90, 0, 0});
    m.Cylinder(0.36f, 0.5f, {0, kGroundY + 3.85f, 0}, Color{0.2f, 0.2f, 0.25f, 1}, 8);
    m.Cylinder(0.55f, 0.08f, {0, kGroundY + 3.6f, 0}, Color{0.2f, 0.2f, 0.25f, 1}, 8);
    m.Cylinder(0.62f, 0.25f, {0, kGroundY + 2.75f, 0}, Color{0.88f, 0.25f, 0.25f, 1}, 8);
    Pine(m, 2, 1.0f, {2.2f, kGroundY, 1.2f});
  });
}

// --- stones: one look per world model

constexpr Color kGranite{0.62f, 0.63f, 0.66f, 1};
constexpr Color kMoss{0.42f, 0.62f, 0.30f, 1};
constexpr Color kSandstone{0.84f, 0.47f, 0.30f, 1};
constexpr Color kIceRock{0.55f, 0.62f, 0.74f, 1};
constexpr Color kIce{0.70f, 0.88f, 0.98f, 1};

void MeadowStones(Object& root, const Look& look) {
  Variants(root, PickOneChild::Pick::AtRandom, 0.8f, 1.3f);
  Variant(root, "Boulders", look, [](Sculpt& m) {
    m.Ball(1.2f, {0, kGroundY + 0.5f, 0}, kGranite, {1.2f, 0.8f, 1}, 7);
    m.Ball(0.7f, {1.3f, kGroundY + 0.3f, 0.5f}, Shade(kGranite, 0.1f), {1, 0.8f, 1}, 6);
    m.Ball(0.7f, {0, kGroundY + 1.2f, 0}, kMoss, {1.3f, 0.35f, 1.1f}, 6);
  });
  Variant(root, "Mushrooms", look, [](Sculpt& m) {
    m.Ball(0.9f, {0, kGroundY + 0.35f, 0}, kGranite, {1.4f, 0.6f, 1}, 7);
    for (const vec3 at : {vec3{1.4f, 0, 0.2f}, vec3{1.0f, 0, -0.8f}, vec3{-1.3f, 0, 0.6f}}) {
      m.Cylinder(0.14f, 0.6f, at + vec3{0, kGroundY + 0.3f, 0}, Color{0.96f, 0.93f, 0.85f, 1}, 6);
      m.Ball(0.38f, at + vec3{0, kGroundY + 0.65f, 0}, Color{0.90f, 0.22f, 0.20f, 1}, {1, 0.6f, 1}, 7);
    }
  });
}

void DesertStones(Object& root, const Look& look) {
  Variants(root, PickOneChild::Pick::AtRandom, 0.8f, 1.3f);
  Variant(root, "Mesa", look, [](Sculpt& m) {
    m.Box({2.6f, 1.0f, 2.0f}, {0, kGroundY + 0.5f, 0}, kSandstone, 0.3f);
    // Each step of the mesa sinks 0.05 into the one below, so the turned blocks leave no gap
    // between them.
    m.Box({1.9f, 0.8f, 1.5f}, {0.2f, kGroundY + 1.35f, 0.1f}, Shade(kSandstone, 0.12f), 0.25f, {0, 12, 0});
    m.Box({1.1f, 0.6f, 0.9f}, {0.1f, kGroundY + 2.0f, 0}, Shade(kSandstone, -0.08f), 0.2f, {0, -8, 0});
  });
  Variant(root, "Arch", look, [](Sculpt& m) {
    m.Box({0.8f, 2.2f, 0.9f}, {-1.1f, kGroundY + 1.1f, 0}, kSandstone, 0.25f);
    m.Box({0.8f, 2.0f, 0.9f}, {1.1f, kGroundY + 1.0f, 0}, Shade(kSandstone, 0.1f), 0.25f);
    m.Box({3.2f, 0.7f, 1.0f}, {0, kGroundY + 2.4f, 0}, Shade(kSandstone, -0.06f), 0.3f);
  });
}

void SnowStones(Object& root, const Look& look) {
  Variants(root, PickOneChild::Pick::AtRandom, 0.8f, 1.3f);
  Variant(root, "SnowRock", look, [](Sculpt& m) {
    m.Ball(1.2f, {0, kGroundY + 0.5f, 0}, kIceRock, {1.2f, 0.85f, 1}, 7);
    m.Ball(1.0f, {0, kGroundY + 1.1f, 0}, kSnow, {1.25f, 0.4f, 1.05f}, 7);
  });
  Variant(root, "Crystals", look, [](Sculpt& m) {
    m.Ball(0.8f, {0, kGroundY + 0.2f, 0}, kSnowShade, {1.4f, 0.4f, 1.2f}, 7);
    m.Cone(0.35f, 1.8f, {0, kGroundY + 1.0f, 0}, kIce, 5, {8, 0, 6});
    m.Cone(0.28f, 1.3f, {0.5f, kGroundY + 0.7f, 0.2f}, Shade(kIce, 0.2f), 5, {0, 0, -25});
    m.Cone(0.25f, 1.1f, {-0.5f, kGroundY + 0.6f, -0.2f}, Shade(kIce, -0.1f), 5, {-20, 0, 20});
  });
}

// --- the track

constexpr Color kBallast{0.58f, 0.54f, 0.50f, 1};
constexpr Color kSleeper{0.48f, 0.33f, 0.22f, 1};
constexpr Color kRail{0.56f, 0.58f, 0.63f, 1};
constexpr Color kRailTop{0.86f, 0.88f, 0.92f, 1};

// One length of track, repeated end to end along z. Every box has a radius of 0, since rounded
// ends would show a notch at each joint.
void RailPiece(Object& root, const Look& look) {
  Sculpt m;
  m.Box({kGauge + 2.4f, 0.25f, kRailPieceLength}, {0, -0.42f, 0}, kBallast, 0);
  // Sleepers at a quarter of the length from the middle stay evenly spaced across joints: they lie
  // at -1.25 and 1.25, and the next piece's first at 3.75, always 2.5 apart.
  for (float z : {-kRailPieceLength / 4, kRailPieceLength / 4})
    m.Box({kGauge + 1.6f, 0.2f, 0.8f}, {0, -0.25f, z}, kSleeper, 0);
  for (float x : {-kGauge / 2, kGauge / 2}) {
    // The layers overlap in height: the rail reaches down to -0.28, into the sleepers, whose tops
    // are at -0.15, and the bright strip starts just inside the rail.
    m.Box({0.3f, 0.26f, kRailPieceLength}, {x, -0.15f, 0}, kRail, 0);
    m.Box({0.2f, 0.04f, kRailPieceLength}, {x, -0.01f, 0}, kRailTop, 0);
  }
  m.Into(root, look);
}

void Ground(Object& root, const Look& look, Color color) {
  Sculpt m;
  m.Patch(kGroundSize, {0, kGroundY, kGroundCentreZ}, color);
  m.Into(root, look);
}

}  // namespace

void AddScenery(engine::Engine& engine) {
  // Make is called once and the pointer is copied into the callbacks, which keeps the material
  // alive for templates built later. stage.cpp fetches it by its path for the darkener, so scenery
  // given another material would not change with the rest.
  const Look look = engine::Material::Make("Scenery", "Toon/Lit");
  auto& resources = engine.resources();
  resources.Add<engine::Material>(std::string(kSceneryMaterial), look);
  resources.AddTemplate("Prefab/Env/A_Start", [](Object& root) { root.Add<game::PathGraph>(); });
  for (size_t i = 0; i < kWorlds.size(); ++i) {
    const int model = static_cast<int>(i) + 1;
    // `i` is captured by value because the callback outlives the loop.
    resources.AddTemplate(fmt::format("Prefab/Env/World{}", model),
                          [look, i](Object& root) { Ground(root, look, kWorlds[i].ground); });
  }
  resources.AddTemplate("Prefab/Env/Tree_W1", [look](Object& root) { MeadowTrees(root, look); });
  resources.AddTemplate("Prefab/Env/Tree_W2", [look](Object& root) { DesertTrees(root, look); });
  resources.AddTemplate("Prefab/Env/Tree_W3", [look](Object& root) { SnowTrees(root, look); });
  resources.AddTemplate("Prefab/Env/Stone", [look](Object& root) {
    // This level only selects the world's group and sets no size range; the choosers inside the
    // groups pick the stone and vary its size from 0.8 to 1.3.
    Variants(root, PickOneChild::Pick::ByWorldModel);
    MeadowStones(Child(root, "Meadow"), look);
    DesertStones(Child(root, "Desert"), look);
    SnowStones(Child(root, "Snow"), look);
  });
  resources.AddTemplate("Prefab/Env/SingleRail", [look](Object& root) { RailPiece(root, look); });
}

}  // namespace content
