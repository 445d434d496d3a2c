#include "content/train/platform/platform.h"

#include <array>
#include <string>

#include <fmt/format.h>

#include "content/icons/icons.h"
#include "content/train/carriages/carriage_kit.h"
#include "content/train/scenery/sculpt.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/nav/nav_surface.h"
#include "engine/ui/canvas.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace content {
namespace {

using engine::Object;
using scenery::Color;
using scenery::Sculpt;
using scenery::Shade;
using scenery::vec2;
using scenery::vec3;
using Look = std::shared_ptr<engine::Material>;

// The platform object stands at the world's origin when the train is at the station. Its deck lies at -x, its
// top level with the carriages' floors, from just clear of the carriages' sides out past the end of a row of
// sixteen passengers (1.5 apart from the entry point), and along the reception and the next carriage.
constexpr float kDeckTop = 2.5f;
constexpr float kDeckInner = -5.4f;
constexpr float kDeckOuter = -29.5f;
constexpr float kDeckFront = 14;
constexpr float kDeckBack = -36;
constexpr float kFootY = -0.5f;
// The walkable ground reaches under the carriages' sides, so it meets their floors in the doorways.
constexpr float kWalkInner = -4.4f;
constexpr float kWalkThickness = 0.2f;
// Where passengers step aboard: beside the reception's front door.
constexpr vec3 kEnterPoint{-5.8f, kDeckTop, -2};

constexpr float kDeckWidth = kDeckInner - kDeckOuter;
constexpr float kDeckLength = kDeckFront - kDeckBack;
constexpr float kDeckCentreX = (kDeckInner + kDeckOuter) / 2;
constexpr float kDeckCentreZ = (kDeckFront + kDeckBack) / 2;

constexpr Color kSafetyLine{0.98f, 0.80f, 0.20f, 1};
constexpr Color kIron{0.25f, 0.27f, 0.32f, 1};
constexpr Color kLampGlow{1, 0.93f, 0.66f, 1};
constexpr Color kSignBoard{0.99f, 0.96f, 0.87f, 1};
constexpr Color kInk{0.29f, 0.22f, 0.18f, 1};

struct StationLook {
  Color side;   // the deck's face toward the track
  Color top;    // the deck's surface
  Color strip;  // the surface's pattern
  Color wall;   // the station house
  Color roof;
  Color trim;    // frames, posts and the sign's edge
  Color accent;  // planters, awning, flags
  Color greenery;
};

constexpr std::array<StationLook, 3> kLooks{{
    // Meadow: brick and planks, a cream cottage with a red roof, flower boxes.
    {.side = {0.74f, 0.40f, 0.32f, 1},
     .top = {0.82f, 0.64f, 0.44f, 1},
     .strip = {0.74f, 0.56f, 0.37f, 1},
     .wall = {0.98f, 0.93f, 0.80f, 1},
     .roof = {0.85f, 0.30f, 0.24f, 1},
     .trim = {0.24f, 0.50f, 0.32f, 1},
     .accent = {0.96f, 0.42f, 0.50f, 1},
     .greenery = {0.32f, 0.64f, 0.28f, 1}},
    // Desert: sandstone and terracotta tiles, an adobe house with a turquoise dome and awning.
    {.side = {0.86f, 0.62f, 0.42f, 1},
     .top = {0.88f, 0.55f, 0.36f, 1},
     .strip = {0.95f, 0.72f, 0.52f, 1},
     .wall = {0.95f, 0.80f, 0.60f, 1},
     .roof = {0.20f, 0.68f, 0.70f, 1},
     .trim = {0.62f, 0.36f, 0.22f, 1},
     .accent = {0.20f, 0.68f, 0.70f, 1},
     .greenery = {0.36f, 0.62f, 0.34f, 1}},
    // Snow: grey stone, a timber chalet with a blue roof under snow, lanterns and pines.
    {.side = {0.58f, 0.63f, 0.70f, 1},
     .top = {0.80f, 0.83f, 0.88f, 1},
     .strip = {0.93f, 0.96f, 1, 1},
     .wall = {0.55f, 0.36f, 0.25f, 1},
     .roof = {0.26f, 0.42f, 0.72f, 1},
     .trim = {0.96f, 0.97f, 1, 1},
     .accent = {0.86f, 0.24f, 0.26f, 1},
     .greenery = {0.18f, 0.45f, 0.34f, 1}},
}};

Object& Child(Object& parent, std::string_view name, vec3 at = vec3{0}) {
  Object& child = engine::Engine::Current().scene().Create(std::string(name), &parent);
  child.transform().SetLocalPosition(at);
  return child;
}

void Obstacle(Object& parent, std::string_view name, vec3 centre, vec3 size) {
  auto& block = Child(parent, name).Add<engine::NavSurface>();
  block.kind = engine::NavSurface::Kind::Obstacle;
  block.center = centre;
  block.size = size;
}

// --- the deck

void Deck(Sculpt& m, const StationLook& look, int model) {
  const float height = kDeckTop - kFootY;
  m.Box({kDeckWidth, height, kDeckLength}, {kDeckCentreX, kFootY + height / 2 - 0.06f, kDeckCentreZ}, look.side, 0.25f);
  m.Box({kDeckWidth - 0.2f, 0.14f, kDeckLength - 0.2f}, {kDeckCentreX, kDeckTop - 0.07f, kDeckCentreZ}, look.top, 0);
  // The pattern of the surface: planks across, tiles in a checker, or drifts of snow.
  constexpr float kTile = 2.5f;
  for (float z = kDeckBack + kTile / 2; z < kDeckFront; z += kTile) {
    const int row = static_cast<int>((z - kDeckBack) / kTile);
    if (model == 1) {
      m.Box({kDeckWidth - 1.6f, 0.02f, 0.12f}, {kDeckCentreX - 0.4f, kDeckTop + 0.005f, z + kTile / 2}, look.strip, 0);
    } else if (model == 2) {
      for (float x = kDeckOuter + 2 + static_cast<float>(row % 2) * kTile; x < kDeckInner - 1.5f; x += 2 * kTile)
        m.Box({kTile - 0.15f, 0.02f, kTile - 0.15f}, {x, kDeckTop + 0.005f, z}, look.strip, 0);
    } else if (row % 3 == 0) {
      m.Ball(1.3f, {kDeckOuter + 1.2f, kDeckTop, z}, look.strip, {1, 0.22f, 1.6f}, 7);
    }
  }
  // The edge toward the train: a light coping and the yellow line to stand behind.
  m.Box({0.5f, 0.32f, kDeckLength + 0.1f}, {kDeckInner + 0.05f, kDeckTop - 0.1f, kDeckCentreZ}, Shade(look.side, 0.35f),
        0.08f);
  m.Box({0.55f, 0.03f, kDeckLength - 0.4f}, {kDeckInner - 0.75f, kDeckTop + 0.01f, kDeckCentreZ}, kSafetyLine, 0);
  // Steps down at the far ends, where a traveller would come up from the road.
  for (int i = 0; i < 3; ++i) {
    const float rise = static_cast<float>(i + 1) * (height / 4);
    m.Box({6, rise, 1.1f}, {kDeckOuter + 6, kFootY + rise / 2, kDeckBack - 3.3f + static_cast<float>(i) * 1.1f},
          Shade(look.side, 0.1f), 0.05f);
  }
}

// --- the station house, beyond the deck so that it hides no one

void House(Sculpt& m, const StationLook& look, int model) {
  constexpr float kX = kDeckOuter - 6.5f, kZ = -14, kWidth = 11, kLength = 20, kWall = 6;
  m.Box({kWidth, kWall, kLength}, {kX, kFootY + kWall / 2, kZ}, look.wall, 0.3f);
  m.Box({kWidth + 0.3f, 0.5f, kLength + 0.3f}, {kX, kFootY + 0.25f, kZ}, look.trim, 0.1f);
  // A door and windows on the platform side.
  const float face = kX + kWidth / 2 + 0.04f;
  m.Box({0.1f, 3.0f, 2.2f}, {face, kFootY + 1.5f + 0.6f, kZ}, Shade(look.trim, -0.25f), 0);
  for (float dz : {-6.5f, -3.5f, 3.5f, 6.5f}) {
    m.Box({0.12f, 1.9f, 1.9f}, {face, kFootY + 3.4f, kZ + dz}, look.trim, 0);
    m.Box({0.14f, 1.5f, 1.5f}, {face + 0.01f, kFootY + 3.4f, kZ + dz}, Color{0.62f, 0.84f, 0.96f, 1}, 0);
  }
  const float roofY = kFootY + kWall;
  if (model == 1) {
    // A gabled red roof.
    for (float side : {-1.f, 1.f})
      m.Box({kWidth * 0.62f, 0.4f, kLength + 1.6f}, {kX + side * kWidth * 0.26f, roofY + 1.35f, kZ}, look.roof, 0.12f,
            {0, 0, side * -28});
    m.Box({1, 2.4f, 1}, {kX - 2, roofY + 2.2f, kZ + 5}, Color{0.70f, 0.36f, 0.28f, 1}, 0.1f);
  } else if (model == 2) {
    // A flat roof with a parapet and a dome.
    m.Box({kWidth + 0.6f, 0.6f, kLength + 0.6f}, {kX, roofY + 0.3f, kZ}, Shade(look.wall, 0.15f), 0.15f);
    m.Ball(3.2f, {kX, roofY + 0.6f, kZ - 4}, look.roof, {1, 0.85f, 1}, 12);
    m.Cylinder(0.2f, 1.6f, {kX, roofY + 3.6f, kZ - 4}, look.trim, 6);
    // A striped awning over the door.
    m.Box({2.4f, 0.2f, 6}, {face + 1.1f, kFootY + 4.2f, kZ}, look.accent, 0.06f, {0, 0, -18});
  } else {
    // A steep chalet roof under snow, and a lantern by the door.
    for (float side : {-1.f, 1.f}) {
      m.Box({kWidth * 0.66f, 0.45f, kLength + 1.8f}, {kX + side * kWidth * 0.27f, roofY + 1.8f, kZ}, look.roof, 0.1f,
            {0, 0, side * -38});
      m.Box({kWidth * 0.6f, 0.35f, kLength + 1.6f}, {kX + side * kWidth * 0.26f, roofY + 2.1f, kZ}, look.trim, 0.15f,
            {0, 0, side * -38});
    }
  }
  // The station clock over the door.
  m.Cylinder(0.85f, 0.15f, {face + 0.1f, kFootY + 5.0f, kZ}, kSignBoard, 12, {0, 0, 90});
  m.Box({0.05f, 0.6f, 0.1f}, {face + 0.2f, kFootY + 5.2f, kZ}, kInk, 0);
  m.Box({0.05f, 0.1f, 0.45f}, {face + 0.2f, kFootY + 5.0f, kZ + 0.2f}, kInk, 0);
}

// --- furniture along the deck, clear of the queue and of the carriages' doors

constexpr std::array<float, 3> kLampZ{-31, -18, 10};
constexpr std::array<float, 2> kBenchZ{-24, 4};
constexpr float kFurnitureX = -8.6f;

void Furniture(Sculpt& m, const StationLook& look, int model) {
  for (float z : kLampZ) {
    m.Cylinder(0.35f, 0.3f, {kFurnitureX, kDeckTop + 0.15f, z}, kIron, 8);
    m.Cylinder(0.12f, 4.4f, {kFurnitureX, kDeckTop + 2.3f, z}, kIron, 6);
    m.Cone(0.6f, 0.5f, {kFurnitureX, kDeckTop + 5.2f, z}, kIron, 8);
  }
  for (float z : kBenchZ) {
    const float x = kDeckOuter + 2.2f;
    m.Box({1.2f, 0.18f, 3.4f}, {x, kDeckTop + 0.8f, z}, model == 3 ? look.wall : look.trim, 0.06f);
    m.Box({0.2f, 1.0f, 3.4f}, {x - 0.55f, kDeckTop + 1.3f, z}, model == 3 ? look.wall : look.trim, 0.06f, {0, 0, 10});
    for (float dz : {-1.4f, 1.4f}) m.Box({0.9f, 0.8f, 0.18f}, {x, kDeckTop + 0.4f, z + dz}, kIron, 0.04f);
  }
  // Planters, pots of cactus or little pines at the corners.
  for (const vec3 at : {vec3{kDeckOuter + 1.5f, kDeckTop, kDeckFront - 1.5f}, vec3{kDeckOuter + 1.5f, kDeckTop, -10},
                        vec3{kDeckOuter + 1.5f, kDeckTop, kDeckBack + 1.5f}}) {
    m.Box({1.6f, 0.9f, 1.6f}, at + vec3{0, 0.45f, 0}, Shade(look.accent, -0.2f), 0.15f);
    if (model == 1) {
      m.Ball(0.95f, at + vec3{0, 1.3f, 0}, look.greenery, {1, 0.8f, 1}, 8);
      for (float dx : {-0.4f, 0.45f}) m.Ball(0.25f, at + vec3{dx, 1.9f, 0.3f}, look.accent, vec3{1}, 5);
    } else if (model == 2) {
      m.Capsule(0.32f, 1.9f, at + vec3{0, 1.7f, 0}, look.greenery);
      m.Capsule(0.22f, 0.9f, at + vec3{0.45f, 1.9f, 0}, look.greenery);
    } else {
      m.Cone(0.9f, 1.6f, at + vec3{0, 1.6f, 0}, look.greenery, 8);
      m.Cone(0.5f, 0.7f, at + vec3{0, 2.2f, 0}, look.trim, 8);
    }
  }
}

// --- the sign: "Brand" on two posts, leaning back toward the camera, with the waiting count on it

constexpr vec3 kSignAt{-10, kDeckTop, 5};
constexpr float kSignLean = 28;  // degrees back, so it reads from above
constexpr vec2 kBoardSize{5.6f, 2.4f};
constexpr float kPostHeight = 4.4f;
constexpr float kCanvasScale = 0.02f;

void SignPosts(Sculpt& m, const StationLook& look) {
  for (float dx : {-kBoardSize.x / 2 + 0.4f, kBoardSize.x / 2 - 0.4f})
    m.Cylinder(0.14f, kPostHeight, kSignAt + vec3{dx, kPostHeight / 2, 0.4f}, look.trim, 6);
}

void Sign(Object& root, const Look& material, const StationLook& look) {
  Object& brand = Child(root, "Brand", kSignAt + vec3{0, kPostHeight, 0});
  brand.transform().SetLocalEulerAngles({kSignLean, 0, 0});
  Sculpt board;
  board.Box({kBoardSize.x + 0.3f, kBoardSize.y + 0.3f, 0.2f}, {0, 0, 0.06f}, look.trim, 0.1f);
  board.Box({kBoardSize.x, kBoardSize.y, 0.2f}, {0, 0, 0}, kSignBoard, 0.08f);
  board.Into(brand, material);

  Object& face = Child(brand, "SS1", {0, 0, -0.12f});
  face.transform().SetLocalScale(vec3{kCanvasScale});
  face.Add<engine::Canvas>().space = engine::Canvas::Space::World;
  face.Add<engine::RectTransform>().sizeDelta = kBoardSize / kCanvasScale;

  // Who is waiting: a passenger stepping off, then the count beside it.
  Object& icon = Child(face, "Icon");
  auto& iconRect = icon.Add<engine::RectTransform>();
  iconRect.sizeDelta = {110, 150};
  iconRect.anchoredPosition = {-62, 0};
  AddIcon(icon, "walk");

  Object& label = Child(face, "Text (TMP)");
  auto& labelRect = label.Add<engine::RectTransform>();
  labelRect.sizeDelta = {150, 150};
  labelRect.anchoredPosition = {58, 0};
  auto& count = label.Add<engine::Text>();
  count.text = std::string("0");  // a literal assigned here trips a false overflow warning of GCC 12
  count.size = 90;
  count.color = kInk;
  count.alignment = engine::Alignment::MiddleLeft;
  count.wrap = false;
  count.raycastTarget = false;
}

// The lamps' globes give their own light, so they glow at night, and cast a soft pool on the deck then.
void LampGlobes(Object& root, const Look& glow) {
  constexpr float kPool = 3.2f;
  Sculpt globes;
  Sculpt pools;
  for (float z : kLampZ) {
    globes.Ball(0.45f, {kFurnitureX, kDeckTop + 4.7f, z}, kLampGlow, vec3{1}, 8);
    pools.Disc(kPool, {kFurnitureX, kDeckTop + 0.08f, z}, Color{1});
  }
  globes.Into(Child(root, "Lamps"), glow);
  pools.Into(Child(root, "LampPools"), carriages::NightGlowMaterial());
}

void Platform(Object& root, const Look& material, const Look& glow, int model) {
  const StationLook& look = kLooks[static_cast<size_t>(model - 1)];
  Sculpt station;
  Deck(station, look, model);
  House(station, look, model);
  Furniture(station, look, model);
  SignPosts(station, look);
  station.Into(Child(root, "Station"), material);
  LampGlobes(root, glow);
  Sign(root, material, look);

  Child(root, "EnterTrainPoint", kEnterPoint);
  auto& ground = Child(root, "Ground").Add<engine::NavSurface>();
  ground.center = {(kWalkInner + kDeckOuter) / 2, kDeckTop, kDeckCentreZ};
  ground.size = {kWalkInner - kDeckOuter, kWalkThickness, kDeckLength};
  for (float z : kLampZ) Obstacle(root, "LampBlock", {kFurnitureX, kDeckTop + 1, z}, {0.8f, 2, 0.8f});
  for (float z : kBenchZ) Obstacle(root, "BenchBlock", {kDeckOuter + 2.2f, kDeckTop + 1, z}, {1.4f, 2, 3.6f});
  Obstacle(root, "SignBlock", kSignAt + vec3{0, 1, 0.4f}, {kBoardSize.x, 2, 0.6f});
}

}  // namespace

void AddPlatforms(engine::Engine& engine) {
  const Look material = engine::Material::Make("Station", "Toon/Lit");
  const Look glow = engine::Material::Make("StationLamp", "Unlit/Color");
  engine.resources().Add<engine::Material>(std::string(kStationMaterial), material);
  for (int model = 1; model <= static_cast<int>(kLooks.size()); ++model)
    engine.resources().AddTemplate(fmt::format("Prefab/Env/Rail_PlatformW{}", model),
                                   [material, glow, model](Object& root) { Platform(root, material, glow, model); });
}

}  // namespace content
