#include "content/icons/model_icons.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "content/train/carriages/carriage_kit.h"
#include "content/train/carriages/furniture.h"
#include "engine/core/engine.h"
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

using Build = void (*)(Model&, const Palette&);

struct ModelIcon {
  std::string_view name;
  Build build;
};

template <void (*Piece)(Model&, const Palette&, int)>
void Shown(Model& m, const Palette& p) {
  Piece(m, p, kShownLevel);
}

template <Role role>
void Staff(Model& m, const Palette& /*palette*/) {
  furniture::StaffFigure(m, role);
}

// A line that adds one piece a level, its first `count` pieces together.
template <void (*Piece)(Model&, const Palette&, int), int count>
void Pieces(Model& m, const Palette& p) {
  for (int piece = 1; piece <= count; ++piece) Piece(m, p, piece);
}

// Pieces that each stand at their own origin, set side by side along the train.
template <void (*Piece)(Model&, const Palette&, int), int count>
void Row(Model& m, const Palette& p) {
  constexpr float kStep = 1.4f;
  for (int piece = 1; piece <= count; ++piece) {
    Model one;
    Piece(one, p, piece);
    m.Put(one, {0, 0, kStep * static_cast<float>(piece - 1)});
  }
}

void Bunks(Model& m, const Palette& p) {
  furniture::Bunk(m, p, kShownLevel, false);
  furniture::Bunk(m, p, kShownLevel, true);
}

// A piece of a room, built at its own origin and set on the room's floor at (x, z).
struct Placed {
  Build build;
  float x = 0, z = 0;
};

// A corner of a carriage: its pieces on a slab of its floor, with a low stretch of its far wall behind them.
void Room(Model& m, const Palette& p, std::initializer_list<Placed> pieces) {
  Model furniture;
  for (const Placed& placed : pieces) {
    Model piece;
    placed.build(piece, p);
    furniture.Put(piece, {placed.x, 0, placed.z});
  }
  const engine::Bounds bounds = furniture.Merge()->bounds;
  const vec3 low = bounds.min() - vec3{kSlabEdge, 0, kSlabEdge};
  const vec3 high = bounds.max() + vec3{kSlabEdge, 0, kSlabEdge};
  const vec3 size = high - low;
  m.Box({size.x, kSlab, size.z}, {(low.x + high.x) / 2, -kSlab / 2, (low.z + high.z) / 2}, p.floor, 0.1f);
  m.Box({kSlab, kBackWall, size.z}, {high.x + kSlab / 2, kBackWall / 2 - kSlab, (low.z + high.z) / 2}, p.inner, 0.1f);
  m.Put(furniture, vec3{0});
}

template <Role role>
void StaffCorner(Model& m, const Palette& p) {
  Room(m, p, {{Staff<role>, 0, 0}});
}

// clang-format off
const ModelIcon kModelIcons[] = {
    // carriage types
    {"carriage_Reception", [](Model& m, const Palette& p) {
       Room(m, p, {{Shown<furniture::FrontDesk>, 0, 0}, {Staff<Role::Receptionist>, 1.1f, -0.3f}}); }},
    {"carriage_Sleeper", [](Model& m, const Palette& p) { Room(m, p, {{Bunks, 0, 0}}); }},
    {"carriage_SleeperPlus", [](Model& m, const Palette& p) { Room(m, p, {{Shown<furniture::DoubleBed>, 0, 0}}); }},
    {"carriage_Lobby", [](Model& m, const Palette& p) {
       Room(m, p, {{Shown<furniture::LoungeChair>, 0, -0.9f}, {Shown<furniture::LoungeChair>, 0, 0.9f}}); }},
    {"carriage_Dining", [](Model& m, const Palette& p) { Room(m, p, {{Shown<furniture::DiningTable>, 0, 0}}); }},
    {"carriage_Bar", [](Model& m, const Palette& p) {
       Room(m, p, {{Shown<furniture::LiquorShelf>, 1.2f, 0}, {Shown<furniture::BarStool>, -0.6f, -0.8f},
                   {Shown<furniture::BarStool>, -0.6f, 0.8f}}); }},
    {"carriage_Toilet", [](Model& m, const Palette& p) { Room(m, p, {{Shown<furniture::ToiletStall>, 0, 0}}); }},
    {"carriage_Cybercafe", [](Model& m, const Palette& p) {
       Room(m, p, {{Shown<furniture::ComputerDesk>, 0, 0}, {Shown<furniture::GamingChair>, -1.2f, 0}}); }},
    {"carriage_Cinema", [](Model& m, const Palette& p) {
       Room(m, p, {{Shown<furniture::CinemaSeat>, 0, -0.8f}, {Shown<furniture::CinemaSeat>, 0, 0.8f}}); }},
    {"carriage_Bathroom", [](Model& m, const Palette& p) { Room(m, p, {{Shown<furniture::Bathtub>, 0, 0}}); }},
    {"carriage_Waiter", [](Model& m, const Palette& p) {
       Room(m, p, {{Shown<furniture::WashingMachine>, 0.4f, -1}, {Staff<Role::Waiter>, -0.4f, 0.8f}}); }},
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
    {"upgrade_Tiles", Pieces<furniture::Tiles, 3>},
    {"upgrade_LoungeDecor", Pieces<furniture::LoungeDecor, 4>},
    // upgrade lines: staff
    {"upgrade_Attendant", Staff<Role::Receptionist>},
    {"upgrade_Chef", Staff<Role::Chef>},
    {"upgrade_Bartender", Staff<Role::Bartender>},
    {"upgrade_Waiter", Staff<Role::Waiter>},
    // the managers for hire in the shop
    {"shopManager_2001", StaffCorner<Role::Receptionist>},
    {"shopManager_2002", StaffCorner<Role::Waiter>},
    {"shopManager_2003", StaffCorner<Role::Bartender>},
};
// clang-format on

}  // namespace

ModelIcons RenderModelIcons(engine::Engine& engine, int side) {
  engine::Renderer* renderer = engine.renderer();
  if (!renderer) return {};
  const Palette& palette = carriages::PaletteOf(kMeadow);
  std::vector<engine::Renderer::Still> stills;
  for (const ModelIcon& icon : kModelIcons) {
    Model model;
    icon.build(model, palette);
    stills.push_back({{{model.Merge(), carriages::CarriageMaterial()}}, kLookAlong, kMargin});
  }
  const auto picture = renderer->DrawStills(stills, side);
  if (!picture) return {};
  const int columns = picture->width / side;
  ModelIcons icons;
  for (size_t i = 0; i < std::size(kModelIcons); ++i) {
    const int left = static_cast<int>(i) % columns * side;
    const int bottom = static_cast<int>(i) / columns * side;
    std::vector<uint8_t> pixels(static_cast<size_t>(side) * side * 4);
    for (int y = 0; y < side; ++y)
      std::copy_n(&picture->pixels[(static_cast<size_t>(bottom + y) * picture->width + left) * 4],
                  static_cast<size_t>(side) * 4, &pixels[static_cast<size_t>(y) * side * 4]);
    icons.emplace(std::string(kModelIcons[i].name), std::move(pixels));
  }
  return icons;
}

}  // namespace content
