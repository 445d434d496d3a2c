#include "content/train/carriages/carriage_kit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/rubbish/rubbish_content.h"
#include "engine/anim/particles.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/nav/nav_surface.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "train/actors/door_proxy.h"
#include "train/camera/billboard.h"
#include "train/daytime/light_mgr.h"
#include "train/equipment/path_point_node.h"

namespace content::carriages {
namespace {

// The slot spacing of each world model, less the gap between two carriages that the couplings bridge.
constexpr float kSlotSpacing = 16;
constexpr float kSlotSpacingDesert = 20;
constexpr float kCouplingGap = 1;

constexpr float kChassisHeight = 0.9f;
constexpr float kWheelRadius = 0.55f;
constexpr float kBogieInset = 2.6f;  // from each end
constexpr float kWindowWidth = 2.2f;
constexpr float kWindowHeight = 1.1f;
constexpr float kWindowSill = 1.05f;  // above the floor
constexpr float kDoorWidth = 2.4f;
constexpr float kDoorStepDepth = 1.5f;  // how far out onto the platform a door senses people
constexpr float kWallRadius = 0.22f;
constexpr float kRoundedAbove = 0.35f;
constexpr float kWainscotHeight = 0.95f;
constexpr Color kLitBlind{1, 0.84f, 0.52f, 1};

// The cleaning bar floats over the carriage.
constexpr float kBarHeight = 7.5f;
constexpr engine::vec2 kBarSize{300, 44};
constexpr float kBarScale = 0.012f;
constexpr Color kBarTrack{0.97f, 0.93f, 0.85f, 0.95f};
constexpr Color kBarRim{0.36f, 0.27f, 0.19f, 0.9f};

const Palette kPalettes[] = {
    // Meadow: cream and forest green, red trim.
    {.world = World::Meadow,
     .body = Color{0.22f, 0.52f, 0.33f, 1},
     .trim = Color{0.97f, 0.92f, 0.78f, 1},
     .accent = Color{0.86f, 0.27f, 0.22f, 1},
     .inner = Color{0.98f, 0.94f, 0.84f, 1},
     .floor = Color{0.80f, 0.60f, 0.40f, 1},
     .floorAlt = Color{0.74f, 0.54f, 0.35f, 1},
     .chassis = Color{0.24f, 0.24f, 0.28f, 1},
     .metal = Color{0.70f, 0.72f, 0.76f, 1},
     .glass = Color{0.66f, 0.86f, 0.96f, 1},
     .wood = Color{0.62f, 0.40f, 0.24f, 1},
     .fabric = Color{0.95f, 0.45f, 0.42f, 1},
     .fabricAlt = Color{0.45f, 0.70f, 0.92f, 1},
     .gold = Color{0.98f, 0.78f, 0.28f, 1}},
    // Desert: sand and terracotta, turquoise trim.
    {.world = World::Desert,
     .body = Color{0.86f, 0.50f, 0.30f, 1},
     .trim = Color{0.20f, 0.70f, 0.70f, 1},
     .accent = Color{0.98f, 0.84f, 0.52f, 1},
     .inner = Color{0.99f, 0.90f, 0.74f, 1},
     .floor = Color{0.92f, 0.76f, 0.54f, 1},
     .floorAlt = Color{0.86f, 0.68f, 0.46f, 1},
     .chassis = Color{0.36f, 0.26f, 0.22f, 1},
     .metal = Color{0.78f, 0.72f, 0.62f, 1},
     .glass = Color{0.60f, 0.88f, 0.90f, 1},
     .wood = Color{0.70f, 0.46f, 0.28f, 1},
     .fabric = Color{0.96f, 0.62f, 0.30f, 1},
     .fabricAlt = Color{0.30f, 0.68f, 0.70f, 1},
     .gold = Color{0.98f, 0.80f, 0.30f, 1}},
    // Snow: navy and white, with red and gold.
    {.world = World::Snow,
     .body = Color{0.18f, 0.28f, 0.52f, 1},
     .trim = Color{0.96f, 0.97f, 1.00f, 1},
     .accent = Color{0.84f, 0.20f, 0.24f, 1},
     .inner = Color{0.93f, 0.95f, 0.99f, 1},
     .floor = Color{0.66f, 0.50f, 0.40f, 1},
     .floorAlt = Color{0.60f, 0.44f, 0.35f, 1},
     .chassis = Color{0.20f, 0.22f, 0.28f, 1},
     .metal = Color{0.74f, 0.78f, 0.84f, 1},
     .glass = Color{0.72f, 0.88f, 1.00f, 1},
     .wood = Color{0.52f, 0.34f, 0.24f, 1},
     .fabric = Color{0.82f, 0.24f, 0.30f, 1},
     .fabricAlt = Color{0.56f, 0.72f, 0.94f, 1},
     .gold = Color{0.98f, 0.80f, 0.34f, 1}},
};

engine::Scene& SceneOf() { return engine::Engine::Current().scene(); }

constexpr Color kTileWhite{1, 1, 1, 1};

Color Mix(Color a, Color b, float t) {
  return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

Color Shade(Color color, float factor) { return Color{color.r * factor, color.g * factor, color.b * factor, 1}; }

// The shared material of a path, made the first time it is asked for.
template <class Make>
std::shared_ptr<engine::Material> Shared(std::string_view path, Make make) {
  auto& resources = engine::Engine::Current().resources();
  if (auto shared = resources.Get<engine::Material>(path)) return shared;
  std::shared_ptr<engine::Material> made = make();
  resources.Add<engine::Material>(std::string(path), made);
  return made;
}

}  // namespace

const Palette& PaletteOf(int model) { return kPalettes[(model - 1 + 3) % 3]; }

float CarriageLength(int model) { return (model == 2 ? kSlotSpacingDesert : kSlotSpacing) - kCouplingGap; }

// --- Model

Model& Model::Add(engine::Mesh mesh, vec3 at, vec3 euler, vec3 scale) {
  meshes_.push_back(std::move(mesh));
  parts_.push_back({&meshes_.back(), engine::kit::Place(at, euler, scale), std::nullopt});
  return *this;
}

Model& Model::Box(vec3 size, vec3 at, Color color, float radius, vec3 euler) {
  // Rounding shows only on pieces big enough to see it; thin and small ones stay sharp and cheap.
  const float smallest = std::min({size.x, size.y, size.z});
  const float fit = smallest >= kRoundedAbove ? std::min(radius, 0.5f * smallest) : 0;
  return Add(engine::kit::RoundedBox(size, fit, fit > 0 ? 1 : 0, color), at, euler);
}

Model& Model::Cylinder(float radius, float height, vec3 at, Color color, vec3 euler, int segments) {
  return Add(engine::kit::Cylinder(radius, height, segments, color), at, euler);
}

Model& Model::Cone(float radius, float height, vec3 at, Color color, vec3 euler, int segments) {
  return Add(engine::kit::Cone(radius, height, segments, color), at, euler);
}

Model& Model::Sphere(float radius, vec3 at, Color color, vec3 scale, int segments) {
  return Add(engine::kit::Sphere(radius, segments, color), at, vec3{0}, scale);
}

Model& Model::Capsule(float radius, float height, vec3 at, Color color, vec3 euler, int segments) {
  return Add(engine::kit::Capsule(radius, height, segments, color), at, euler);
}

Model& Model::Lathe(std::span<const engine::vec2> profile, vec3 at, Color color, int segments) {
  return Add(engine::kit::Lathe(profile, segments, color), at, vec3{0});
}

Model& Model::Plane(engine::vec2 size, vec3 at, Color color, vec3 euler) {
  return Add(engine::kit::Plane(size, color), at, euler);
}

Model& Model::Disc(float radius, vec3 at, Color color) { return Add(engine::kit::Disc(radius, color), at, vec3{0}); }

Model& Model::Put(const Model& piece, vec3 at, vec3 euler) {
  const engine::mat4 place = engine::kit::Place(at, euler);
  for (const engine::kit::Part& part : piece.parts_) {
    meshes_.push_back(*part.mesh);
    parts_.push_back({&meshes_.back(), place * part.transform, part.tint});
  }
  return *this;
}

std::shared_ptr<engine::Mesh> Model::Merge() const {
  return std::make_shared<engine::Mesh>(engine::kit::Merge(parts_));
}

void Model::Into(engine::Object& object) const { Into(object, CarriageMaterial()); }

void Model::Into(engine::Object& object, std::shared_ptr<engine::Material> material) const {
  if (empty()) return;
  object.Add<engine::MeshRenderer>(Merge(), std::move(material));
}

std::shared_ptr<engine::Material> CarriageMaterial() {
  return Shared("Materials/Carriage", [] { return engine::Material::Make("Carriage", "Toon/Lit"); });
}

// --- effects

namespace {

constexpr int kFleckSize = 32;
constexpr int kConfetti = 48;
constexpr Color kConfettiFrom{0.96f, 0.36f, 0.46f, 1};
constexpr Color kConfettiTo{1, 0.86f, 0.3f, 1};

// A white dot whose alpha fades over `softness` of its radius, raised to `power`: 1 for a crisp fleck, 2 for a
// pool of light whose edge melts away.
std::shared_ptr<engine::Texture> SoftDot(float softness, float power) {
  std::vector<uint8_t> pixels;
  pixels.reserve(static_cast<size_t>(kFleckSize) * kFleckSize * 4);
  for (int y = 0; y < kFleckSize; ++y)
    for (int x = 0; x < kFleckSize; ++x) {
      const engine::vec2 p = (engine::vec2(x, y) + 0.5f) / (kFleckSize / 2.0f) - 1.0f;
      const float fade = std::pow(std::clamp((1 - glm::length(p)) / softness, 0.0f, 1.0f), power);
      for (uint8_t channel : {uint8_t{255}, uint8_t{255}, uint8_t{255}, static_cast<uint8_t>(fade * 255)})
        pixels.push_back(channel);
    }
  return engine::Texture::Make(kFleckSize, kFleckSize, std::move(pixels));
}

// A soft round fleck, tinted by each fleck's colour.
std::shared_ptr<engine::Material> FleckMaterial() {
  return Shared("Materials/CarriageFleck", [] {
    return engine::Material::Make("CarriageFleck", "Unlit/Transparent", Color{1}, SoftDot(1 / 3.0f, 1));
  });
}

}  // namespace

// Black until the day's light sets its colour at dusk.
std::shared_ptr<engine::Material> NightGlowMaterial() {
  return Shared(game::LightMgr::kNightGlowMaterial, [] {
    return engine::Material::Make("NightGlow", "Particles/Additive", Color{0, 0, 0, 1}, SoftDot(1, 2));
  });
}

void PoolOfLight(Model& pools, vec3 at, float radius) { pools.Disc(radius, at, Color{1}); }

void AddNightLight(engine::Object& carriage, const Model& pools) {
  pools.Into(Child(carriage, "NightLight"), NightGlowMaterial());
}

void AddSparkles(engine::Object& object, int count, Color from, Color to, float spread) {
  auto& burst = object.Add<engine::ParticleSystem>();
  burst.playOnAwake = false;
  burst.loop = false;
  burst.duration = 1;
  burst.rateOverTime = 0;
  burst.bursts = {{0, count}};
  burst.shape = {engine::EmitShape::Sphere, 25, spread, vec3{1}};
  burst.startSpeed = {2.5f, 5.5f};
  burst.startLifetime = {0.9f, 1.5f};
  burst.startSize = {0.3f, 0.55f};
  burst.startColor = {from, to};
  burst.gravity = 0.5f;
  burst.sizeOverLifetime = {{0, 1}, {1, 0.3f}};
  burst.material = FleckMaterial();
}

namespace {
// Cone emitters shoot along +z; these turn it down and up.
constexpr vec3 kPointDown{90, 0, 0};
constexpr vec3 kPointUp{-90, 0, 0};
constexpr Color kWaterFrom{0.55f, 0.82f, 1, 0.95f};
constexpr Color kWaterTo{0.9f, 0.97f, 1, 0.95f};
constexpr Color kSteamFrom{1, 1, 1, 0.8f};
constexpr Color kSteamTo{0.92f, 0.96f, 1, 0.6f};

engine::ParticleSystem& StillEffect(engine::Object& object) {
  auto& effect = object.Add<engine::ParticleSystem>();
  effect.playOnAwake = false;
  effect.material = FleckMaterial();
  return effect;
}
}  // namespace

engine::ParticleSystem& AddWaterFall(engine::Object& parent, vec3 tap) {
  auto& water = StillEffect(Child(parent, "WaterFall", tap, kPointDown));
  water.rateOverTime = 60;
  water.shape = {engine::EmitShape::Cone, 6, 0.06f, vec3{1}};
  water.startSpeed = {0.6f, 1.0f};
  water.startLifetime = {0.3f, 0.4f};
  water.startSize = {0.26f, 0.36f};
  water.startColor = {kWaterFrom, kWaterTo};
  water.gravity = 0.6f;
  water.sizeOverLifetime = {{0, 1}, {1, 0.7f}};
  return water;
}

engine::ParticleSystem& AddSteam(engine::Object& parent, vec3 water, engine::vec2 surface) {
  auto& steam = StillEffect(Child(parent, "Steam", water, kPointUp));
  steam.rateOverTime = 10;
  steam.shape = {engine::EmitShape::Box, 0, 1, vec3{surface.x, surface.y, 0.1f}};
  steam.startSpeed = {0.4f, 0.7f};
  steam.startLifetime = {2.0f, 2.8f};
  steam.startSize = {1.0f, 1.5f};
  steam.startColor = {kSteamFrom, kSteamTo};
  steam.colorOverLifetime = {{0, Color{1, 1, 1, 0}}, {0.2f, Color{1}}, {0.6f, Color{1}}, {1, Color{1, 1, 1, 0}}};
  steam.sizeOverLifetime = {{0, 0.5f}, {1, 1.6f}};
  return steam;
}

// --- objects and markers

engine::Object& Child(engine::Object& parent, std::string_view name, vec3 at, vec3 euler) {
  engine::Object& child = SceneOf().Create(std::string(name), &parent);
  child.transform().SetLocalPosition(at);
  child.transform().SetLocalEulerAngles(euler);
  return child;
}

engine::Object& Marker(engine::Object& parent, std::string_view name, vec3 at, vec3 euler) {
  engine::Object& marker = Child(parent, name, at, euler);
  marker.Add<game::PathPointNode>();
  return marker;
}

void Walkable(engine::Object& object, vec3 centre, vec3 size) {
  auto& surface = object.Add<engine::NavSurface>();
  surface.kind = engine::NavSurface::Kind::Walkable;
  surface.center = centre;
  surface.size = size;
}

void Obstacle(engine::Object& object, vec3 centre, vec3 size) {
  auto& surface = object.Add<engine::NavSurface>();
  surface.kind = engine::NavSurface::Kind::Obstacle;
  surface.center = centre;
  surface.size = size;
}

// --- the shell

namespace {

// Planks across the floor, or a checker of tiles in wet rooms.
void AddFloor(Model& shell, const Palette& palette, float length, bool tiled) {
  const float width = 2 * kInnerHalfWidth;
  shell.Box({2 * kHalfWidth, 0.4f, length}, {0, kFloorY - 0.2f, 0}, palette.chassis, 0.15f);
  if (tiled) {
    constexpr float kTile = 1.5f;
    const int across = static_cast<int>(width / kTile);
    const int along = static_cast<int>(length / kTile);
    for (int i = 0; i < across; ++i)
      for (int j = 0; j < along; ++j) {
        // Pale, so the fittings in the trim colour stand out on it: cream in the meadow, a turquoise mosaic in
        // the desert, ice blue in the snow.
        const Color tone = (i + j) % 2 == 0                 ? Color{0.93f, 0.95f, 0.97f, 1}
                           : palette.world == World::Desert ? Mix(palette.trim, kTileWhite, 0.3f)
                           : palette.world == World::Snow   ? Mix(palette.fabricAlt, kTileWhite, 0.5f)
                                                            : Mix(palette.trim, kTileWhite, 0.5f);
        // Flat: only their tops are ever seen, and a wet room's floor has sixty of them.
        shell.Plane({kTile - 0.06f, kTile - 0.06f},
                    {-kInnerHalfWidth + kTile * (i + 0.5f), kFloorY + 0.04f, -length / 2 + kTile * (j + 0.5f)}, tone);
      }
    return;
  }
  constexpr int kPlanks = 6;
  const float plank = width / kPlanks;
  for (int i = 0; i < kPlanks; ++i)
    shell.Box({plank - 0.05f, 0.06f, length - 0.2f}, {-kInnerHalfWidth + plank * (i + 0.5f), kFloorY + 0.01f, 0},
              i % 2 == 0 ? palette.floor : palette.floorAlt, 0);
  // A runner in the livery down the aisle, edged in the trim, as in the corridor of a good train.
  constexpr float kRunnerWidth = 1.7f;
  shell.Box({kRunnerWidth, 0.07f, length - 1.4f}, {kAisleCentreX, kFloorY + 0.02f, 0}, palette.trim, 0);
  shell.Box({kRunnerWidth - 0.24f, 0.08f, length - 1.64f}, {kAisleCentreX, kFloorY + 0.025f, 0},
            Mix(palette.body, palette.floor, 0.3f), 0);
  // Its pattern is the world's: a row of kilim diamonds in the desert, the bars of a plaid in the snow.
  constexpr float kMotifStep = 2.2f;
  const int motifs = static_cast<int>((length - 2) / kMotifStep);
  for (int i = 0; i < motifs && palette.world != World::Meadow; ++i) {
    const float z = -kMotifStep * static_cast<float>(motifs - 1) / 2 + kMotifStep * static_cast<float>(i);
    if (palette.world == World::Desert)
      shell.Box({0.7f, 0.09f, 0.7f}, {kAisleCentreX, kFloorY + 0.03f, z}, palette.accent, 0, {0, 45, 0});
    else
      shell.Box({kRunnerWidth - 0.24f, 0.09f, 0.22f}, {kAisleCentreX, kFloorY + 0.03f, z}, palette.accent, 0);
  }
}

// What the windows look out on: green hills, dunes, snowfields.
Color LandscapeOf(const Palette& palette) {
  switch (palette.world) {
    case World::Desert:
      return Color{0.96f, 0.78f, 0.48f, 1};
    case World::Snow:
      return Color{0.97f, 0.98f, 1.00f, 1};
    case World::Meadow:
      break;
  }
  return Color{0.50f, 0.78f, 0.40f, 1};
}

// Inside the walls: painted panels in the meadow, a band of mosaic in the desert, log boards in the snow.
void AddWallFace(Model& wall, const Palette& palette, float innerX, float centreZ, float length) {
  const float panelY = kFloorY + (kWallHeight + kWainscotHeight) / 2 - 0.1f;
  const float panelHeight = kWallHeight - kWainscotHeight - 0.2f;
  if (palette.world == World::Snow) {
    const Color log = Mix(palette.wood, palette.floor, 0.4f);
    wall.Box({0.08f, panelHeight, length - 0.1f}, {innerX, panelY, centreZ}, log, 0);
    for (float dy : {-0.3f, 0.3f})
      wall.Box({0.1f, 0.06f, length - 0.1f}, {innerX, panelY + dy, centreZ}, Shade(log, 0.7f), 0);
    return;
  }
  wall.Box({0.08f, panelHeight, length - 0.1f}, {innerX, panelY, centreZ}, palette.inner, 0);
  if (palette.world == World::Desert)
    wall.Box({0.1f, 0.16f, length - 0.1f}, {innerX, kFloorY + kWainscotHeight + 0.08f, centreZ},
             Mix(palette.trim, kTileWhite, 0.2f), 0);
}

// The middles of the windows in a stretch of wall from z0 to z1, evenly spread.
std::vector<float> WindowsAlong(float z0, float z1) {
  std::vector<float> middles;
  const int count = static_cast<int>((z1 - z0) / (kWindowWidth + 1.2f));
  const float step = (z1 - z0) / static_cast<float>(std::max(count, 1));
  middles.reserve(static_cast<size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) middles.push_back(z0 + step * (static_cast<float>(i) + 0.5f));
  return middles;
}

// The stretches of one side wall between its doors.
std::vector<engine::vec2> WallRuns(float length, std::span<const float> doors) {
  std::vector<engine::vec2> runs;
  float from = -length / 2;
  for (float door : doors) {
    runs.emplace_back(from, door - kDoorWidth / 2);
    from = door + kDoorWidth / 2;
  }
  runs.emplace_back(from, length / 2);
  return runs;
}

// One side wall from z0 to z1, thick and rounded: the livery outside and along the top, which is what the camera
// above sees most of, a wainscot in a deeper shade of it inside under the room's own colour, and window glass let
// into it every few units.
void AddWallRun(Model& wall, const Palette& palette, float x, float z0, float z1, bool windows) {
  const float length = z1 - z0;
  if (length <= 0.05f) return;
  const float centreZ = (z0 + z1) / 2;
  const float outward = x > 0 ? 1.f : -1.f;
  const float innerX = x - outward * (kWallThickness / 2 + 0.01f);
  wall.Box({kWallThickness, kWallHeight, length}, {x, kFloorY + kWallHeight / 2, centreZ}, palette.body, kWallRadius);
  AddWallFace(wall, palette, innerX, centreZ, length);
  wall.Box({0.1f, kWainscotHeight, length - 0.1f}, {innerX, kFloorY + kWainscotHeight / 2, centreZ},
           Shade(palette.body, 0.8f), 0);
  wall.Box({kWallThickness + 0.12f, 0.2f, length}, {x, kFloorY + 0.75f, centreZ}, palette.trim, 0.08f);
  // The top: a broad rail in the livery with a slim line of the accent along its outer edge.
  wall.Box({kWallThickness + 0.16f, 0.24f, length}, {x, kFloorY + kWallHeight, centreZ}, palette.body, 0.1f);
  wall.Box({0.12f, 0.08f, length}, {x + outward * (kWallThickness / 2 + 0.02f), kFloorY + kWallHeight + 0.1f, centreZ},
           palette.accent, 0);
  wall.Box({0.1f, 0.06f, length}, {x - outward * (kWallThickness / 2 + 0.04f), kFloorY + kWallHeight + 0.1f, centreZ},
           palette.trim, 0);
  if (!windows) return;
  for (const float z : WindowsAlong(z0, z1)) {
    const float y = kFloorY + kWindowSill + kWindowHeight / 2;
    wall.Box({kWallThickness + 0.06f, kWindowHeight, kWindowWidth}, {x, y, z}, Glowing(palette.glass, 0.45f), 0);
    // The land outside across the lower part of the pane, and a blind rolled up at the top, lit from inside at
    // night so the windows glow warm.
    wall.Box({kWallThickness + 0.08f, kWindowHeight * 0.35f, kWindowWidth - 0.3f}, {x, y - kWindowHeight * 0.25f, z},
             LandscapeOf(palette), 0);
    wall.Box({kWallThickness + 0.08f, 0.2f, kWindowWidth - 0.2f}, {x, y + kWindowHeight / 2 - 0.14f, z},
             Glowing(kLitBlind, 0.75f), 0);
    wall.Box({kWallThickness + 0.1f, 0.1f, kWindowWidth + 0.1f}, {x, y - kWindowHeight / 2, z}, palette.trim, 0.04f);
  }
}

// A sliding door in the platform wall: a leaf on the wall's outer face that slides along it while someone crosses
// the step outside. The step's trigger stays clear of the carriage's own tap area, which would hold it open.
void AddDoor(engine::Object& wall, const Palette& palette, float x, float z, int index) {
  engine::Object& frame = Child(wall, "Door_" + std::to_string(index), {x, kFloorY, z});
  auto& step = frame.Add<engine::BoxCollider>();
  step.isTrigger = true;
  step.center = {-(kWallThickness / 2 + kDoorStepDepth / 2 + 0.15f), kWallHeight / 2, 0};
  step.size = {kDoorStepDepth, kWallHeight, kDoorWidth};
  engine::Object& leaf = Child(frame, "Leaf", {-(kWallThickness / 2 + 0.08f), 0, 0});
  Model door;
  door.Box({0.1f, kWallHeight - 0.5f, kDoorWidth}, {0, (kWallHeight - 0.5f) / 2, 0}, palette.body, 0.04f);
  door.Box({0.14f, 0.8f, kDoorWidth * 0.55f}, {0, kWindowSill + 0.45f, 0}, palette.glass, 0);
  door.Box({0.14f, 0.12f, kDoorWidth}, {0, 0.75f, 0}, palette.trim, 0);
  door.Into(leaf);
  frame.Add<game::DoorProxy>().OpenZ = kDoorWidth * 0.95f;
}

void AddSideWall(engine::Object& carriage, std::string_view name, const Palette& palette, float x, float length,
                 std::span<const float> doors) {
  engine::Object& wall = Child(carriage, name);
  Model model;
  for (const engine::vec2 run : WallRuns(length, doors)) AddWallRun(model, palette, x, run.x, run.y, true);
  // The door frames: a lintel over each opening in the trim colour.
  for (float door : doors)
    model.Box({kWallThickness + 0.1f, 0.5f, kDoorWidth + 0.3f}, {x, kFloorY + kWallHeight - 0.25f, door}, palette.trim,
              0.12f);
  model.Into(wall);
  for (size_t i = 0; i < doors.size(); ++i) AddDoor(wall, palette, x, doors[i], static_cast<int>(i));
}

// A low wall across each end with the aisle's doorway through it.
void AddEndWalls(Model& shell, const Palette& palette, float length) {
  for (float side : {-1.f, 1.f}) {
    const float z = side * (length / 2 - kWallThickness / 2);
    const float doorwayMaxX = -kInnerHalfWidth + kAisleWidth;
    const float rest = kHalfWidth - doorwayMaxX;
    shell.Box({rest, kEndWallHeight, kWallThickness}, {doorwayMaxX + rest / 2, kFloorY + kEndWallHeight / 2, z},
              palette.body, kWallRadius);
    shell.Box({rest, 0.14f, kWallThickness + 0.12f}, {doorwayMaxX + rest / 2, kFloorY + kEndWallHeight, z},
              palette.body, 0.06f);
    shell.Box({rest, 0.08f, 0.1f}, {doorwayMaxX + rest / 2, kFloorY + kEndWallHeight + 0.06f, z + side * 0.3f},
              palette.accent, 0);
  }
}

// Under the floor, the bogies show only through the gaps between carriages and at the side in a turn, so they
// stay coarse: sharp boxes and six-sided wheels.
void AddBogie(Model& shell, const Palette& palette, float z) {
  shell.Box({2 * kHalfWidth - 2.2f, 0.5f, 3}, {0, kWheelRadius + 0.35f, z}, palette.chassis, 0);
  for (float x : {-kHalfWidth + 1.5f, kHalfWidth - 1.5f})
    for (float dz : {-0.95f, 0.95f})
      shell.Cylinder(kWheelRadius, 0.3f, {x, kWheelRadius, z + dz}, palette.chassis, {0, 0, 90}, 6);
}

// Under the floor: the frame, the bogies, and at each end a coupling and a gangway plate that meets the
// neighbour's.
void AddRunningGear(Model& shell, const Palette& palette, float length) {
  shell.Box({2 * kHalfWidth - 0.6f, kChassisHeight, length - 0.6f}, {0, kFloorY - 0.4f - kChassisHeight / 2, 0},
            palette.chassis, 0.2f);
  shell.Box({2 * kHalfWidth - 0.4f, 0.25f, length - 0.2f}, {0, kFloorY - 0.45f, 0}, palette.accent, 0.1f);
  for (float side : {-1.f, 1.f}) {
    AddBogie(shell, palette, side * (length / 2 - kBogieInset));
    shell.Box({0.7f, 0.5f, kCouplingGap + 0.4f}, {0, kFloorY - 0.9f, side * (length / 2 + kCouplingGap / 2 - 0.1f)},
              palette.metal, 0);
    shell.Box({kAisleWidth + 0.4f, 0.2f, kCouplingGap / 2 + 0.3f},
              {kAisleCentreX, kFloorY - 0.08f, side * (length / 2 + kCouplingGap / 4)}, palette.chassis, 0.05f);
  }
}

}  // namespace

void BuildShell(engine::Object& carriage, const ShellPlan& plan) {
  const Palette& palette = PaletteOf(plan.model);
  engine::Object& body = Child(carriage, "Body");
  Model shell;
  AddFloor(shell, palette, plan.length, plan.tiledFloor);
  AddEndWalls(shell, palette, plan.length);
  AddRunningGear(shell, palette, plan.length);
  shell.Into(body);
  AddSideWall(carriage, "wall_1", palette, kHalfWidth - kWallThickness / 2, plan.length, {});
  AddSideWall(carriage, "wall_2", palette, -kHalfWidth + kWallThickness / 2, plan.length, plan.doors);

  // The floor and, through the gangways, half the gap to each neighbour, so the aisle runs through the train.
  Walkable(body, {0, kFloorY, 0}, {2 * kInnerHalfWidth, 0.2f, plan.length + kCouplingGap + 0.2f});
  for (float x : {-kHalfWidth + kWallThickness / 2, kHalfWidth - kWallThickness / 2}) {
    engine::Object& side = Child(body, x < 0 ? "WallBlockL" : "WallBlockR");
    Obstacle(side, {x, kFloorY + 1, 0}, {kWallThickness, 2, plan.length});
  }
}

std::vector<float> WallSpaces(float length, std::span<const float> doors, float width) {
  constexpr float kEndMargin = 0.4f;
  std::vector<float> spaces;
  for (const engine::vec2 run : WallRuns(length, doors)) {
    // The edges of the windows and the run's ends, in order; a space lies between each pair.
    std::vector<float> edges{run.x + (run.x <= -length / 2 ? kEndMargin : 0)};
    for (const float z : WindowsAlong(run.x, run.y)) {
      edges.push_back(z - kWindowWidth / 2);
      edges.push_back(z + kWindowWidth / 2);
    }
    edges.push_back(run.y - (run.y >= length / 2 ? kEndMargin : 0));
    for (size_t i = 0; i + 1 < edges.size(); i += 2)
      if (edges[i + 1] - edges[i] >= width + 0.2f) spaces.push_back((edges[i] + edges[i + 1]) / 2);
  }
  return spaces;
}

void AddCarriageFittings(engine::Object& carriage, float length, int rubbishSlots) {
  const float end = length / 2 - 0.8f;
  Marker(carriage, "EnterPoint", {kAisleCentreX, kFloorY, end});
  Marker(carriage, "EnterPoint2", {kAisleCentreX, kFloorY, -end});

  engine::Object& rubbish = Child(carriage, "Rubbish");
  const float step = (2 * end) / static_cast<float>(rubbishSlots + 1);
  for (int i = 0; i < rubbishSlots; ++i) {
    // Along the aisle, alternating towards the furniture, where a cleaner can reach them.
    const float x = kAisleCentreX + (i % 2 == 0 ? 0.6f : -0.4f);
    BuildRubbishSlot(Child(rubbish, "Rubbish_" + std::to_string(i), {x, kFloorY + 0.1f, -end + step * (i + 1)}));
  }

  engine::Object& ui = Child(carriage, "TrainUI", {0, kBarHeight, 0});
  ui.transform().SetLocalScale(vec3{kBarScale});
  auto& canvas = ui.Add<engine::Canvas>();
  canvas.space = engine::Canvas::Space::World;
  canvas.referenceSize = kBarSize;
  ui.Add<game::Billboard>();
  engine::Object& back = SceneOf().Create("Slider", &ui);
  auto& backRect = back.Add<engine::RectTransform>();
  backRect.sizeDelta = kBarSize;
  auto& backImage = back.Add<engine::Image>();
  backImage.sprite = engine::Sprite::Rounded(20);
  backImage.type = engine::Image::Type::Sliced;
  // A pale track with a dark rim: empty, it still reads as a bar to fill, not as a dark smear over the roof.
  backImage.color = kBarTrack;
  auto& rim = back.Add<engine::OutlineEffect>();
  rim.effectColor = kBarRim;
  rim.effectDistance = {3, -3};
  engine::Object& fill = SceneOf().Create("Slider", &back);
  auto& fillRect = fill.Add<engine::RectTransform>();
  fillRect.sizeDelta = kBarSize - engine::vec2{12, 12};
  auto& fillImage = fill.Add<engine::Image>();
  fillImage.sprite = engine::Sprite::Rounded(16);
  fillImage.type = engine::Image::Type::Filled;
  fillImage.fillMethod = engine::Image::FillMethod::Horizontal;
  fillImage.color = Color{0.45f, 0.86f, 0.36f, 1};
  fillImage.fillAmount = 0;
  ui.SetActive(false);

  AddSparkles(Child(carriage, "Complete", {0, kFloorY + 1, 0}), kConfetti, kConfettiFrom, kConfettiTo, 3.5f);
}

}  // namespace content::carriages
