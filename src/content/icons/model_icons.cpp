#include "content/icons/model_icons.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "agents/passengers/new_customer_view.h"
#include "content/figures/figure_body.h"
#include "content/figures/figures.h"
#include "content/train/carriages/carriage_kit.h"
#include "content/train/carriages/furniture.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"

namespace content {
namespace {

using carriages::Model;
using carriages::Palette;
using carriages::furniture::Role;
using engine::vec3;
namespace furniture = carriages::furniture;

// The meadow train's furniture, at a level that shows what the line is about without the top level's gold.
constexpr int kMeadow = 1;
constexpr int kShownLevel = 4;
// From the aisle side and a little along the train, from above: the fronts of the pieces face the aisle (-x)
// and catch the default sun.
constexpr vec3 kLookAlong{1, -0.75f, 0.6f};
constexpr float kMargin = 0.13f;  // of the side: the picture stays inside the icon's round badge
// A room's corner: its floor's thickness and edge round the furniture, its back wall's height.
constexpr float kSlab = 0.3f;
constexpr float kSlabEdge = 0.5f;
constexpr float kBackWall = 1.2f;
// How the carriages stand the people: turned from facing +z to facing the aisle, enlarged.
constexpr vec3 kFacingTheAisle{0, -90, 0};
constexpr float kPeopleScale = game::NewCustomerView::CUSTOMER_MODEL_SCALE;
constexpr float kBust = 0.6f;  // of a figure's height, from the top of the head
// The managers for hire: Mia at the front desk, Leo in the bar's suit, Ava in her travelling clothes.
constexpr std::string_view kAva = "Female_02_v1_sf";
constexpr std::string_view kCleaner = "Cleaner";
constexpr std::string_view kRich = "Rich";
constexpr std::string_view kStation = "Prefab/Env/Rail_PlatformW1";
// A station is long: it is seen from its end, down its length.
constexpr vec3 kDownThePlatform{-0.5f, -0.55f, 1};

using Part = engine::Renderer::Still::Part;

// What an icon shows: furniture built in the carriage kit, and what the game builds from its templates.
struct Picture {
  const Palette& palette;
  Model furniture;
  std::vector<Part> templated;  // parts of the game's own templates: people, a station
  float keepTop = 1;            // below 1 a bust
  vec3 lookAlong = kLookAlong;
};

using Build = void (*)(Picture&);

struct ModelIcon {
  std::string_view name;
  Build build;
};

template <void (*Piece)(Model&, const Palette&, int)>
void Shown(Picture& picture) {
  Piece(picture.furniture, picture.palette, kShownLevel);
}

// A line that adds one piece a level, its first `count` pieces together.
template <void (*Piece)(Model&, const Palette&, int), int count>
void Pieces(Picture& picture) {
  for (int piece = 1; piece <= count; ++piece) Piece(picture.furniture, picture.palette, piece);
}

// Pieces that each stand at their own origin, set side by side along the train.
template <void (*Piece)(Model&, const Palette&, int), int count>
void Row(Picture& picture) {
  constexpr float kStep = 1.4f;
  for (int piece = 1; piece <= count; ++piece) {
    Model one;
    Piece(one, picture.palette, piece);
    picture.furniture.Put(one, {0, 0, kStep * static_cast<float>(piece - 1)});
  }
}

void Bunks(Picture& picture) {
  furniture::Bunk(picture.furniture, picture.palette, kShownLevel, false);
  furniture::Bunk(picture.furniture, picture.palette, kShownLevel, true);
}

// The parts of a template as it stands, in its root's space: every renderer under an active chain, and a jointed
// figure's pieces on its bones at rest.
std::vector<Part> PartsOf(engine::Object& root) {
  std::vector<Part> parts;
  const engine::mat4 toRoot = glm::inverse(root.transform().localToWorld());
  const auto visit = [&](auto& self, engine::Object& object) -> void {
    if (!object.activeSelf()) return;
    if (const auto* renderer = object.Get<engine::MeshRenderer>()) {
      if (const auto* figure = object.Get<FigureBody>()) {
        for (const FigureBody::Piece& piece : figure->pieces)
          if (piece.bone)
            parts.push_back({std::const_pointer_cast<engine::Mesh>(piece.mesh), renderer->material,
                             toRoot * piece.bone->transform().localToWorld()});
      } else if (renderer->mesh && renderer->material) {
        parts.push_back({renderer->mesh, renderer->material, toRoot * object.transform().localToWorld()});
      }
    }
    for (size_t i = 0; i < object.childCount(); ++i) self(self, object.child(i));
  };
  visit(visit, root);
  return parts;
}

// The template at `path` as the game builds it, placed; false where it is not registered.
bool FromTemplate(Picture& picture, std::string_view path, const engine::mat4& place) {
  auto& resources = engine::Engine::Current().resources();
  engine::Object* root = resources.HasTemplate(path) ? resources.LoadTemplate(path) : nullptr;
  if (!root) return false;
  for (Part& part : PartsOf(*root)) {
    part.model = place * part.model;
    picture.templated.push_back(std::move(part));
  }
  return true;
}

// A person as the game's own figures draw them, standing as the carriages place them (facing the aisle, at the
// passengers' size).
bool Person(Picture& picture, std::string_view name) {
  return FromTemplate(picture, FigureTemplate(name),
                      glm::scale(glm::mat4_cast(engine::EulerToQuat(kFacingTheAisle)), vec3{kPeopleScale}));
}

// A member of staff in the role's clothes, whole; the kit's still figure where the people are not registered.
template <Role role>
void Staff(Picture& picture) {
  if (!Person(picture, furniture::RoleName(role))) furniture::StaffFigure(picture.furniture, role);
}

// A portrait: the head and shoulders of a person, or of a member of staff in the role's clothes.
void Bust(Picture& picture) { picture.keepTop = kBust; }
template <Role role>
void StaffBust(Picture& picture) {
  Staff<role>(picture);
  Bust(picture);
}
// The bust of a person who wears no role's clothes of the carriages, or `otherwise` where the people are not
// registered.
template <const std::string_view& name, Build otherwise>
void PersonBust(Picture& picture) {
  if (!Person(picture, name)) otherwise(picture);
  Bust(picture);
}

// A piece of a room, built at its own origin and set on the room's floor at (x, z).
struct Placed {
  Build build;
  float x = 0, z = 0;
};

// A slab of a room's floor from `low` to `high` across and along the train, and a stretch of its far wall (+x)
// behind it, `wall` tall from the slab's underside.
void SlabAndWall(Picture& picture, vec3 low, vec3 high, float wall) {
  const vec3 size = high - low;
  const float middle = (low.z + high.z) / 2;
  const Palette& p = picture.palette;
  picture.furniture.Box({size.x, kSlab, size.z}, {(low.x + high.x) / 2, -kSlab / 2, middle}, p.floor, 0.1f);
  picture.furniture.Box({kSlab, wall, size.z}, {high.x + kSlab / 2, wall / 2 - kSlab, middle}, p.inner, 0.1f);
}

// A corner of a carriage: its pieces on a slab of its floor, with a low stretch of its far wall behind them.
void Room(Picture& picture, std::initializer_list<Placed> pieces) {
  engine::Bounds bounds;
  bool first = true;
  const auto hold = [&](const engine::Bounds& more) {
    if (first)
      bounds = more;
    else
      bounds.Encapsulate(more);
    first = false;
  };
  for (const Placed& placed : pieces) {
    Picture piece{picture.palette, {}, {}};
    placed.build(piece);
    const vec3 at{placed.x, 0, placed.z};
    if (!piece.furniture.empty()) {
      picture.furniture.Put(piece.furniture, at);
      engine::Bounds own = piece.furniture.Merge()->bounds;
      own.center += at;
      hold(own);
    }
    for (Part& part : piece.templated) {
      part.model = glm::translate(engine::mat4{1}, at) * part.model;
      hold(engine::Transformed(part.mesh->bounds, part.model));
      picture.templated.push_back(std::move(part));
    }
  }
  SlabAndWall(picture, bounds.min() - vec3{kSlabEdge, 0, kSlabEdge}, bounds.max() + vec3{kSlabEdge, 0, kSlabEdge},
              kBackWall);
}

// What runs the length of a carriage along its far wall (tiles up the wall, rugs and pots down the floor) reads
// as a thin strip in a picture of all of it. A stretch of the room shows it instead: a shortened run of the wall's
// tiles, or a rug between a plant and a lamp, on a slab of the floor against the far wall.
constexpr float kStretch = 0.3f;       // of the wall's length
constexpr float kWallOverhead = 0.5f;  // of the wall above the highest piece
constexpr engine::vec2 kLoungeRug{3.2f, 3.4f};
constexpr float kPlantSize = 1;

void TileStretch(Picture& picture) {
  Model tiles;
  for (int piece = 1; piece <= 2; ++piece) furniture::Tiles(tiles, picture.palette, piece);
  picture.templated.push_back(
      {tiles.Merge(), carriages::CarriageMaterial(), glm::scale(engine::mat4{1}, {1, 1, kStretch})});
  Model plant;
  furniture::PottedPlant(plant, picture.palette, kPlantSize);
  picture.furniture.Put(plant, {-0.7f, 0, 0});
}

void LoungeStretch(Picture& picture) {
  const Palette& p = picture.palette;
  Model rug, plant, lamp;
  furniture::Rug(rug, p, kLoungeRug);
  furniture::PottedPlant(plant, p, kPlantSize);
  furniture::FloorLamp(lamp, p);
  picture.furniture.Put(rug, {0, 0, 0}).Put(plant, {1.7f, 0, -2.2f}).Put(lamp, {1.7f, 0, 2.2f});
}

// The pieces on a slab of floor with the far wall close behind them, as high as they need.
template <Build build>
void AgainstTheWall(Picture& picture) {
  build(picture);
  engine::Bounds bounds = picture.furniture.Merge()->bounds;
  for (const Part& part : picture.templated) bounds.Encapsulate(engine::Transformed(part.mesh->bounds, part.model));
  const vec3 high = bounds.max() + vec3{0, kWallOverhead, kSlabEdge};
  SlabAndWall(picture, bounds.min() - vec3{kSlabEdge, 0, kSlabEdge}, high, high.y + kSlab);
}

void Bench(Picture& picture) { furniture::WaitingBench(picture.furniture, picture.palette); }

// The meadow's station as the game builds it; a bench on a stretch of floor where the stations are not registered.
void Station(Picture& picture) {
  if (!FromTemplate(picture, kStation, engine::mat4{1})) Room(picture, {{Bench, 0, 0}});
  picture.lookAlong = kDownThePlatform;
}

// clang-format off
const ModelIcon kModelIcons[] = {
    // carriage types
    {"carriage_Reception", [](Picture& p) {
       Room(p, {{Shown<furniture::FrontDesk>, 0, 0}, {Staff<Role::Receptionist>, 1.1f, -0.3f}}); }},
    {"carriage_Sleeper", [](Picture& p) { Room(p, {{Bunks, 0, 0}}); }},
    {"carriage_SleeperPlus", [](Picture& p) { Room(p, {{Shown<furniture::DoubleBed>, 0, 0}}); }},
    {"carriage_Lobby", [](Picture& p) {
       Room(p, {{Shown<furniture::LoungeChair>, 0, -0.9f}, {Shown<furniture::LoungeChair>, 0, 0.9f}}); }},
    {"carriage_Dining", [](Picture& p) { Room(p, {{Shown<furniture::DiningTable>, 0, 0}}); }},
    {"carriage_Bar", [](Picture& p) {
       Room(p, {{Shown<furniture::LiquorShelf>, 1.2f, 0}, {Shown<furniture::BarStool>, -0.6f, -0.8f},
                   {Shown<furniture::BarStool>, -0.6f, 0.8f}}); }},
    {"carriage_Toilet", [](Picture& p) { Room(p, {{Shown<furniture::ToiletStall>, 0, 0}}); }},
    {"carriage_Cybercafe", [](Picture& p) {
       Room(p, {{Shown<furniture::ComputerDesk>, 0, 0}, {Shown<furniture::GamingChair>, -1.2f, 0}}); }},
    {"carriage_Cinema", [](Picture& p) {
       Room(p, {{Shown<furniture::CinemaSeat>, 0, -0.8f}, {Shown<furniture::CinemaSeat>, 0, 0.8f}}); }},
    {"carriage_Bathroom", [](Picture& p) { Room(p, {{Shown<furniture::Bathtub>, 0, 0}}); }},
    {"carriage_Waiter", [](Picture& p) {
       Room(p, {{Shown<furniture::WashingMachine>, 0.4f, -1}, {Staff<Role::Waiter>, -0.4f, 0.8f}}); }},
    // upgrade lines: equipment
    {"upgrade_Table", Shown<furniture::FrontDesk>},
    {"upgrade_Telephone", Shown<furniture::Telephone>},
    {"upgrade_Bed", Bunks},
    {"upgrade_TV", Shown<furniture::Television>},
    {"upgrade_AC", Shown<furniture::AirConditioner>},
    {"upgrade_Toilet", Shown<furniture::PrivateToilet>},
    {"upgrade_Sink", Shown<furniture::WashBasin>},
    {"upgrade_WC", Shown<furniture::ToiletStall>},
    {"upgrade_DiningTable", Shown<furniture::DiningTable>},
    {"upgrade_Food", Shown<furniture::Kitchen>},
    {"upgrade_Drink", Shown<furniture::DrinksCounter>},
    {"upgrade_Counter", Shown<furniture::BarCounter>},
    {"upgrade_Stools", Shown<furniture::BarStool>},
    {"upgrade_Liquor", Shown<furniture::LiquorShelf>},
    {"upgrade_Decoration", Row<furniture::Plants, 3>},
    {"upgrade_Bath", Shown<furniture::Bathtub>},
    {"upgrade_GameSeat", Shown<furniture::GamingChair>},
    {"upgrade_Screen", Shown<furniture::Screen>},
    {"upgrade_MovieSeat", Shown<furniture::CinemaSeat>},
    {"upgrade_MoviePJ", Shown<furniture::Projector>},
    {"upgrade_Bed2", Shown<furniture::LoungeChair>},
    {"upgrade_Carpet", Pieces<furniture::Carpet, 3>},
    {"upgrade_ComputerDesk", Shown<furniture::ComputerDesk>},
    {"upgrade_Towel", Shown<furniture::Towels>},
    {"upgrade_WashingMachine", Shown<furniture::WashingMachine>},
    {"upgrade_Storage", Shown<furniture::Storage>},
    {"upgrade_CleaningStick", Shown<furniture::Mops>},
    {"upgrade_DoubleBed", Shown<furniture::DoubleBed>},
    {"upgrade_Tiles", AgainstTheWall<TileStretch>},
    {"upgrade_LoungeDecor", AgainstTheWall<LoungeStretch>},
    // upgrade lines: staff
    {"upgrade_Attendant", StaffBust<Role::Receptionist>},
    {"upgrade_Chef", StaffBust<Role::Chef>},
    {"upgrade_Bartender", StaffBust<Role::Bartender>},
    {"upgrade_Waiter", StaffBust<Role::Waiter>},
    // the managers for hire in the shop
    {"shopManager_2001", StaffBust<Role::Receptionist>},
    {"shopManager_2002", StaffBust<Role::Bartender>},
    {"shopManager_2003", PersonBust<kAva, StaffBust<Role::Receptionist>>},
    // the very important guest in the offers' pop-up
    {"guest_Rich", PersonBust<kRich, StaffBust<Role::Receptionist>>},
    // the management list's other rows
    {"manage_Cleaner", PersonBust<kCleaner, Shown<furniture::Mops>>},
    {"manage_Platform", Station},
};
// clang-format on

}  // namespace

ModelIcons RenderModelIcons(engine::Engine& engine, int side) {
  engine::Renderer* renderer = engine.renderer();
  if (!renderer) return {};
  const Palette& palette = carriages::PaletteOf(kMeadow);
  std::vector<engine::Renderer::Still> stills;
  for (const ModelIcon& icon : kModelIcons) {
    Picture picture{palette, {}, {}};
    icon.build(picture);
    std::vector<Part> parts = std::move(picture.templated);
    if (!picture.furniture.empty()) parts.push_back({picture.furniture.Merge(), carriages::CarriageMaterial()});
    stills.push_back({std::move(parts), picture.lookAlong, kMargin, picture.keepTop});
  }
  ModelIcons icons{renderer->DrawStills(stills, side), {}};
  if (!icons.picture) return {};
  const int columns = icons.picture->width / side;
  for (size_t i = 0; i < std::size(kModelIcons); ++i)
    icons.cells.emplace(std::string(kModelIcons[i].name),
                        engine::ivec2{static_cast<int>(i) % columns, static_cast<int>(i) / columns} * side);
  return icons;
}

}  // namespace content
