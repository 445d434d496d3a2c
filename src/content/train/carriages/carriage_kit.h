// The small kit the carriage builders are written in: a world's palette, a Model that gathers placed primitives
// into one merged mesh, the cut-away shell every carriage stands in (floor, thick rounded walls with windows,
// chassis, bogies, couplings), and the markers the agents walk to.
//
// Carriage space: x across (the platform lies at -x), y up with the floor's top at kFloorY, z along the train
// (+z toward the locomotive). The aisle runs the whole length on the platform side, kAisleWidth wide, so two
// passengers pass; furniture stands on the far side of it.
#pragma once

#include <deque>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_kit.h"

namespace engine {
class Object;
class ParticleSystem;
struct Material;
}  // namespace engine

namespace content::carriages {

using engine::Color;
using engine::vec3;

inline constexpr float kFloorY = 2.5f;
inline constexpr float kHalfWidth = 5;  // outer face of the side walls
inline constexpr float kWallThickness = 0.5f;
inline constexpr float kInnerHalfWidth = kHalfWidth - kWallThickness;
inline constexpr float kAisleWidth = 3;
// The aisle lies along the platform wall; furniture fills the rest of the floor.
inline constexpr float kAisleCentreX = -kInnerHalfWidth + kAisleWidth / 2;
inline constexpr float kFurnitureMinX = -kInnerHalfWidth + kAisleWidth;
inline constexpr float kFurnitureMaxX = kInnerHalfWidth;
inline constexpr float kWallHeight = 2.4f;     // above the floor
inline constexpr float kEndWallHeight = 0.9f;  // low, so the camera behind sees in

// The three world models, each with its own furniture, trim and locomotive as well as its colours.
enum class World { Meadow, Desert, Snow };

// The colours of one world model's train. Furniture takes the shared tones; the livery is the model's own.
struct Palette {
  World world;
  Color body;    // outside of the walls
  Color trim;    // band under the windows, door frames
  Color accent;  // stripe, locomotive details
  Color inner;   // inside of the walls
  Color floor;
  Color floorAlt;  // planks or tiles in between
  Color chassis;
  Color metal;
  Color glass;
  Color wood;
  Color fabric;  // upholstery, blankets
  Color fabricAlt;
  Color gold;
};

// World model 1 meadow, 2 desert, 3 snow.
[[nodiscard]] const Palette& PaletteOf(int model);

// A colour that gives its own light, `amount` of it: a lamp's shade, a screen, a lit window. It shows by night,
// when all else darkens (the lit shader reads the vertex alpha so).
[[nodiscard]] constexpr Color Glowing(Color color, float amount = 1) { return {color.x, color.y, color.z, 1 - amount}; }

// How long a carriage is in a world model: the spacing of the slots less the gap the couplings bridge.
[[nodiscard]] float CarriageLength(int model);

// Placed primitives gathered into one mesh. Every call places one primitive, centred at `at`, turned by `euler`.
class Model {
 public:
  Model& Box(vec3 size, vec3 at, Color color, float radius = 0.12f, vec3 euler = vec3{0});
  Model& Cylinder(float radius, float height, vec3 at, Color color, vec3 euler = vec3{0}, int segments = 8);
  Model& Cone(float radius, float height, vec3 at, Color color, vec3 euler = vec3{0}, int segments = 8);
  Model& Sphere(float radius, vec3 at, Color color, vec3 scale = vec3{1}, int segments = 6);
  Model& Capsule(float radius, float height, vec3 at, Color color, vec3 euler = vec3{0}, int segments = 8);
  Model& Lathe(std::span<const engine::vec2> profile, vec3 at, Color color, int segments = 10);
  Model& Plane(engine::vec2 size, vec3 at, Color color, vec3 euler = vec3{0});
  // A plane of 2 * `radius` a side with its corners cut off, for a round thing drawn in its texture.
  Model& Disc(float radius, vec3 at, Color color);
  // A whole piece built around its own origin, set down at `at` and turned by `euler`.
  Model& Put(const Model& piece, vec3 at, vec3 euler = vec3{0});

  [[nodiscard]] bool empty() const { return parts_.empty(); }
  [[nodiscard]] std::shared_ptr<engine::Mesh> Merge() const;
  // The merged mesh drawn on `object` with the shared carriage material.
  void Into(engine::Object& object) const;
  // The same drawn with another material.
  void Into(engine::Object& object, std::shared_ptr<engine::Material> material) const;

 private:
  Model& Add(engine::Mesh mesh, vec3 at, vec3 euler, vec3 scale = vec3{1});

  std::deque<engine::Mesh> meshes_;
  std::vector<engine::kit::Part> parts_;
};

// The one lit material every carriage mesh shares: colours come with the vertices.
[[nodiscard]] std::shared_ptr<engine::Material> CarriageMaterial();

// Soft pools of warm light on a floor, seen only at night: flat discs in one additive mesh, whose shared material
// the day's light brings up after dusk. `PoolOfLight` adds one of `radius` at `at`.
void PoolOfLight(Model& pools, vec3 at, float radius);
void AddNightLight(engine::Object& carriage, const Model& pools);
// Their shared material, for other pools: a soft white disc in a flat patch's texture coordinates.
[[nodiscard]] std::shared_ptr<engine::Material> NightGlowMaterial();

// A burst of `count` soft round flecks from the object, played by the game when something is bought: confetti
// over a new carriage, sparkles over a staff member's new level. It plays once and never by itself.
void AddSparkles(engine::Object& object, int count, Color from, Color to, float spread);
// A bath's running water, poured from `tap` (child "WaterFall"), and the steam rising off its water, a `surface`
// of that size centred at `water` (child "Steam"), both on `parent`. Both are still until the bath plays them.
engine::ParticleSystem& AddWaterFall(engine::Object& parent, vec3 tap);
engine::ParticleSystem& AddSteam(engine::Object& parent, vec3 water, engine::vec2 surface);

// A child of `parent`, placed locally.
engine::Object& Child(engine::Object& parent, std::string_view name, vec3 at = vec3{0}, vec3 euler = vec3{0});
// A waypoint marker (PathPointNode) on a new child.
engine::Object& Marker(engine::Object& parent, std::string_view name, vec3 at, vec3 euler = vec3{0});
// Walkable ground or an obstacle for the walking graph, on the object.
void Walkable(engine::Object& object, vec3 centre, vec3 size);
void Obstacle(engine::Object& object, vec3 centre, vec3 size);

// The cut-away shell: floor, side walls "wall_1" (near, +x) and "wall_2" (platform side, with doors), low end
// walls, chassis, bogies and couplings, and the walkable floor joining the neighbours'. `doors` are the z of the
// doors in the platform wall.
struct ShellPlan {
  int model = 1;
  float length = 15;
  std::span<const float> doors;
  bool tiledFloor = false;  // tiles in wet rooms, planks elsewhere
};
void BuildShell(engine::Object& carriage, const ShellPlan& plan);

// The middles of the bare stretches of the platform wall at least `width` long, between its windows, doors and
// ends: where a picture or a lamp can hang.
[[nodiscard]] std::vector<float> WallSpaces(float length, std::span<const float> doors, float width);

// The markers and slots every ordinary carriage carries: "EnterPoint", "EnterPoint2" at the two ends of the
// aisle, "Rubbish" with `rubbishSlots` slots along it, "TrainUI" with its cleaning bar and "Complete".
void AddCarriageFittings(engine::Object& carriage, float length, int rubbishSlots);

}  // namespace content::carriages
