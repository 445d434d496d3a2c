#include "content/train/carriages/carriage_types.h"

#include <array>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "agents/passengers/new_customer_view.h"
#include "content/figures/figures.h"
#include "content/train/carriages/carriage_kit.h"
#include "content/train/carriages/furniture.h"
#include "engine/anim/particles.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_kit.h"
#include "engine/render/mesh_renderer.h"
#include "framework/core/enum_names.h"
#include "framework/random/bounds_tool.h"
#include "framework/tables/ref_rows.h"
#include "train/actors/attendant_proxy.h"
#include "train/actors/bartender_anim_proxy.h"
#include "train/actors/cherf_proxy.h"
#include "train/equipment/equipment_dinner.h"
#include "train/equipment/equipment_luggage.h"
#include "train/equipment/equipment_seats.h"
#include "train/equipment/equipment_sleep.h"
#include "train/equipment/equipment_wash.h"
#include "train/equipment/path_point_node.h"
#include "train/reception/equipment_register.h"
#include "train/upgrade/carriage_upgrade_view.h"
#include "train/upgrade/new_carriage_upgrade_view.h"
#include "train/views/new_carriage_view.h"
#include "train/views/register_carriage_view.h"

namespace content::carriages {
namespace {

using engine::vec3;
using framework::CarriageType;
using framework::CarriageUpgradeType;
using furniture::Role;

constexpr int kStaffSparkles = 20;
// The staff models' own moves that the bar and the kitchen play between customers.
constexpr std::array<std::string_view, 2> kBartenderMoves{"Shake_Cocktail", "Wipe_Glass"};
constexpr std::array<std::string_view, 2> kChefMoves{"Cooking", "Chopping"};

// The layouts below are drawn for the short carriage and stretched along z for the long one.
constexpr float kLaidOutLength = 15;
// Where a passenger stands to use a piece: the furniture's edge of the aisle.
constexpr float kServeX = kFurnitureMinX + 0.4f;
constexpr float kQueueStep = 1.3f;  // a step of air between two waiting passengers, whose heads are wide
constexpr int kQueueSlots = 5;

// Where one line's model stands and how it is turned about the vertical.
struct Spot {
  vec3 at;
  float turn = 0;
};

// Something that stands in a carriage for the look alone, in the laid-out plan: x across, z along, turned about
// the vertical.
struct Keepsake {
  void (*piece)(Model&, const Palette&);
  float x;
  float z;
  float turn = 0;
};

void TallPlant(Model& m, const Palette& p) { furniture::PottedPlant(m, p, 1.25f); }
void SmallPlant(Model& m, const Palette& p) { furniture::PottedPlant(m, p, 0.8f); }
void MiddleRug(Model& m, const Palette& p) { furniture::Rug(m, p, {3.2f, 3.6f}); }
void RunnerBehindTheBar(Model& m, const Palette& p) { furniture::Rug(m, p, {1.6f, 7.0f}); }
void BathMat(Model& m, const Palette& p) { furniture::Rug(m, p, {1.3f, 2.4f}); }

using Piece = std::function<void(Model&, const Palette&, int level)>;
// A piece that differs between the lines of one kind, such as the lower and upper berths.
using LinePiece = std::function<void(Model&, const Palette&, int line, int level)>;

class CarriageBuilder {
 public:
  CarriageBuilder(engine::Object& root, CarriageType type, int model)
      : root(root),
        type(type),
        model(model),
        palette(PaletteOf(model)),
        length(CarriageLength(model)),
        upgrade(Child(root, NewCarriageUpgradeView_kUpgradeRoot())),
        equipment(Child(root, "EquipmentPoint")) {}

  [[nodiscard]] float Z(float z) const { return z * length / kLaidOutLength; }
  [[nodiscard]] vec3 At(float x, float z, float y = kFloorY) const { return {x, y, Z(z)}; }

  // The models of the lines of one kind, one per spot, each with one part per level as the table counts them.
  void Lines(CarriageUpgradeType lineType, std::span<const Spot> spots, const Piece& piece) {
    Lines(lineType, spots, [&piece](Model& m, const Palette& p, int /*line*/, int level) { piece(m, p, level); });
  }
  void Lines(CarriageUpgradeType lineType, std::span<const Spot> spots, const LinePiece& piece) {
    const framework::RefCarriageUpgrade* row = RowOf(lineType);
    if (!row) return;
    engine::Object& kind = Child(upgrade, framework::EnumName(lineType));
    for (int k = 0; k < row->Count; ++k) {
      const Spot& spot = SpotFor(spots, k, lineType);
      engine::Object& line = Child(kind, std::to_string(k), spot.at, {0, spot.turn, 0});
      for (int level = 1; level <= row->MaxLevel; ++level) {
        engine::Object& part = Child(line, "Lv" + std::to_string(level));
        Model made;
        piece(made, palette, k, level);
        made.Into(part);
      }
    }
  }

  // The staff of one kind: a figure per line, shown once hired, with the Upgrade particles it plays when it gains
  // a level. Returns the line models, to give them their parts to play.
  std::vector<engine::Object*> Staff(CarriageUpgradeType lineType, std::span<const Spot> spots, Role role) {
    return Staff(lineType, spots, [role](engine::Object& figure) { Dress(figure, role); });
  }
  // The same for a line whose hired staff are shown by something other than a figure of them.
  std::vector<engine::Object*> Staff(CarriageUpgradeType lineType, std::span<const Spot> spots,
                                     const std::function<void(engine::Object&)>& show) {
    std::vector<engine::Object*> figures;
    const framework::RefCarriageUpgrade* row = RowOf(lineType);
    if (!row) return figures;
    engine::Object& kind = Child(upgrade, framework::EnumName(lineType));
    for (int k = 0; k < row->Count; ++k) {
      const Spot& spot = SpotFor(spots, k, lineType);
      engine::Object& figure = Child(kind, std::to_string(k), spot.at, {0, spot.turn, 0});
      show(figure);
      AddSparkles(Child(figure, "Upgrade", {0, 1.5f, 0}), kStaffSparkles, palette.gold, Color{1, 1, 0.9f, 1}, 0.8f);
      figures.push_back(&figure);
    }
    return figures;
  }

  // A piece of equipment: its object is where the passenger walks to.
  template <class T>
  T& Equip(std::string_view name, vec3 at, vec3 euler = vec3{0}) {
    engine::Object& object = Marker(equipment, name, at, euler);
    return object.Add<T>();
  }

  // A luggage stand at the aisle's edge for a bed or a seat: the passenger stands in the aisle to put the case on
  // its slats.
  engine::Handle<game::EquipmentLuggage> Rack(std::string_view name, float z) {
    constexpr float kStandX = kFurnitureMinX + 0.35f;
    engine::Object& object = Marker(equipment, name, {kStandX - 0.7f, kFloorY, z}, {0, 90, 0});
    Child(object, "Shelf", {0, 0.8f, 0.7f});
    Model stand;
    furniture::LuggageStand(stand, palette);
    shellExtras.Put(stand, {kStandX, 0, z});
    return &object.Add<game::EquipmentLuggage>();
  }

  // Things nobody walks to, where the plan puts them: they join the shell's mesh.
  void Furnish(std::span<const Keepsake> things) {
    for (const Keepsake& thing : things) {
      Model made;
      thing.piece(made, palette);
      shellExtras.Put(made, At(thing.x, thing.z, 0), {0, thing.turn, 0});
    }
  }

  // The stands join the body's mesh: both are fixed, and one mesh is one draw less a carriage.
  void Finish() {
    AddNightLight(root, pools);
    if (shellExtras.empty()) return;
    engine::Object* body = root.Find("Body");
    auto* drawn = body ? body->Get<engine::MeshRenderer>() : nullptr;
    // The body lies at the carriage's origin, the stands on its floor.
    if (!drawn || !drawn->mesh || body->transform().localPosition() != vec3{0})
      return shellExtras.Into(Child(root, "Fittings", {0, kFloorY, 0}));
    const std::shared_ptr<engine::Mesh> extras = shellExtras.Merge();
    const engine::kit::Part parts[] = {
        {drawn->mesh.get(), engine::mat4{1}, std::nullopt},
        {extras.get(), glm::translate(engine::mat4{1}, vec3{0, kFloorY, 0}), std::nullopt}};
    drawn->mesh = std::make_shared<engine::Mesh>(engine::kit::Merge(parts));
  }

  engine::Object& root;
  CarriageType type;
  int model;
  const Palette& palette;
  float length;
  engine::Object& upgrade;
  engine::Object& equipment;
  Model shellExtras;  // racks and fixed bits the builders add to the shell, from the floor up
  Model pools;        // the pools of light at night, in the carriage's space

 private:
  // The animated staff model of the role when the people are on hand, at the passengers' size and turned from
  // facing +z to facing -x like the rest of the furniture; else a still figure in the role's clothes.
  static void Dress(engine::Object& figure, Role role) {
    auto& resources = engine::Engine::Current().resources();
    const std::string model = FigureTemplate(furniture::RoleName(role));
    if (resources.HasTemplate(model)) {
      if (engine::Object* person = resources.Instantiate(model, &figure)) {
        person->transform().SetLocalPosition(vec3{0});
        person->transform().SetLocalEulerAngles({0, -90, 0});
        person->transform().SetLocalScale(vec3{game::NewCustomerView::CUSTOMER_MODEL_SCALE});
        return;
      }
    }
    Model still;
    furniture::StaffFigure(still, role);
    still.Into(figure);
  }

  static std::string_view NewCarriageUpgradeView_kUpgradeRoot() { return game::NewCarriageUpgradeView::kUpgradeRoot; }

  [[nodiscard]] const framework::RefCarriageUpgrade* RowOf(CarriageUpgradeType lineType) const {
    const auto* row = framework::RefCarriageUpgrade::FindFirst([&](const framework::RefCarriageUpgrade& candidate) {
      return candidate.CarriageUpgradeType == lineType && candidate.CarriageType == type;
    });
    if (!row)
      engine::Engine::Current().log().Error("no {} line for the {} carriage", framework::EnumName(lineType),
                                            framework::EnumName(type));
    return row;
  }

  [[nodiscard]] static const Spot& SpotFor(std::span<const Spot> spots, int k, CarriageUpgradeType lineType) {
    if (static_cast<size_t>(k) < spots.size()) return spots[static_cast<size_t>(k)];
    engine::Engine::Current().log().Error("no place for {} line {}", framework::EnumName(lineType), k);
    return spots.back();
  }
};

// --- the carriage types

// Four berths in two bunks across the room, heads to the far wall: lines 0 and 1 below, 2 and 3 above them.
// Between the bunks, a shelf and the room's warmth; cases at the far end.
constexpr Keepsake kSleeperThings[] = {
    {furniture::LowShelf, 4.1f, -0.9f}, {furniture::Hearth, 3.7f, 1.0f}, {furniture::Suitcases, 3.9f, 6.4f, 20}};

// The desert's carriage is longer, which leaves a wide floor between the bunks: a chest there, with a basket and a
// lantern beside it, all past the steps where the sleepers climb in.
constexpr Keepsake kDesertSleeperThings[] = {
    {furniture::BlanketChest, 1.3f, 0.2f}, {furniture::Basket, 0.4f, -1.2f}, {furniture::FloorLamp, 0.3f, 1.3f}};

void Sleeper(CarriageBuilder& b) {
  b.Furnish(kSleeperThings);
  if (b.palette.world == World::Desert) b.Furnish(kDesertSleeperThings);
  const float bunkX = 1.6f;
  const std::array<float, 2> bunkZ{b.Z(3.4f), b.Z(-3.4f)};
  const std::array<Spot, 4> beds{{{{bunkX, kFloorY, bunkZ[0]}, 90},
                                  {{bunkX, kFloorY, bunkZ[1]}, 90},
                                  {{bunkX, kFloorY, bunkZ[0]}, 90},
                                  {{bunkX, kFloorY, bunkZ[1]}, 90}}};
  b.Lines(CarriageUpgradeType::Bed, beds, LinePiece([](Model& m, const Palette& p, int line, int level) {
            furniture::Bunk(m, p, level, line >= game::EquipmentSleep::PerLayerHasBed);
          }));
  const std::array<Spot, 2> acs{{{b.At(4.2f, 5.9f)}, {b.At(4.2f, -5.9f)}}};
  b.Lines(CarriageUpgradeType::AC, acs, furniture::AirConditioner);
  const std::array<Spot, 1> carpet{{{b.At(1.6f, 0)}}};
  b.Lines(CarriageUpgradeType::Carpet, carpet, furniture::Carpet);

  for (int k = 0; k < 4; ++k) {
    const float z = bunkZ[static_cast<size_t>(k % 2)];
    const bool upper = k >= 2;
    auto& bed =
        b.Equip<game::EquipmentSleep>("Bed_" + std::to_string(k), {kServeX, kFloorY, z + (upper ? 1.1f : -1.1f)});
    bed.Index = k;
    // On the blanket, not in the mattress, so the sleeper's head lies on the pillow in view.
    // The upper berth is set back 0.2 along the train, as its model is.
    Child(bed.object(), "Sleep", {bunkX + 1.2f - kServeX, upper ? 3.45f : 1.35f, upper ? -0.9f : 1.1f}, {0, 90, 0});
    bed.putEquip = b.Rack("Rack_" + std::to_string(k), z + (upper ? 2.2f : -2.2f));
  }
}

constexpr Keepsake kSleeperPlusThings[] = {
    {furniture::LowShelf, 4.1f, -0.6f}, {TallPlant, 4.0f, 0.6f}, {furniture::Suitcases, 0.2f, 0.2f, -15}};

void SleeperPlus(CarriageBuilder& b) {
  b.Furnish(kSleeperPlusThings);
  const std::array<Spot, 2> beds{{{b.At(2.2f, 2.6f), 90}, {b.At(2.2f, -3.6f), 90}}};
  b.Lines(CarriageUpgradeType::Bed, beds, furniture::DoubleBed);
  const std::array<Spot, 1> toilet{{{b.At(3.2f, 6.2f)}}};
  b.Lines(CarriageUpgradeType::Toilet, toilet, furniture::PrivateToilet);
  const std::array<Spot, 1> tv{{{b.At(1.6f, -6.7f), 90}}};
  b.Lines(CarriageUpgradeType::TV, tv, furniture::Television);
  const std::array<Spot, 1> rugs{{{b.At(1.6f, 0)}}};
  b.Lines(CarriageUpgradeType::Carpet, rugs, furniture::Carpet);
  for (int k = 0; k < 2; ++k) {
    const float z = beds[static_cast<size_t>(k)].at.z;
    auto& bed = b.Equip<game::EquipmentSleep>("Bed_" + std::to_string(k), {kServeX, kFloorY, z});
    bed.Index = k;
    Child(bed.object(), "Sleep", {3.2f - kServeX, 1.45f, 0}, {0, 90, 0});
    bed.putEquip = b.Rack("Rack_" + std::to_string(k), z - 2.3f);
  }
}

constexpr Keepsake kLobbyThings[] = {
    {furniture::Hearth, 4.0f, 0}, {TallPlant, 4.0f, 6.5f}, {furniture::LowShelf, 4.1f, -6.4f}};

void Lobby(CarriageBuilder& b) {
  b.Furnish(kLobbyThings);
  std::array<Spot, 8> chairs{};
  for (int k = 0; k < 8; ++k) {
    const int row = k / 2;  // chairs stand in pairs, one each side of the aisle
    chairs[static_cast<size_t>(k)] = {b.At(k % 2 == 0 ? 0.4f : 2.7f, -5.4f + 3.6f * static_cast<float>(row)), 180};
  }
  b.Lines(CarriageUpgradeType::Bed2, chairs, furniture::LoungeChair);
  const std::array<Spot, 2> tvs{{{b.At(4.3f, 3.6f)}, {b.At(4.3f, -3.6f)}}};
  b.Lines(CarriageUpgradeType::TV, tvs, furniture::Television);
  const std::array<Spot, 1> decor{{{b.At(1.5f, 0)}}};
  b.Lines(CarriageUpgradeType::Carpet, decor, furniture::LoungeDecor);
  for (int k = 0; k < 8; ++k) {
    const vec3 at = chairs[static_cast<size_t>(k)].at;
    auto& seat = b.Equip<game::EquipmentLobby>("Seat_" + std::to_string(k), {at.x - 1.1f, kFloorY, at.z});
    seat.Index = k;
    seat.LinkCarriageUpgradeType = CarriageUpgradeType::Bed2;
    Child(seat.object(), "Sleep", {1.1f, 0.8f, 0}, {0, 90, 0});
    seat.putEquip = b.Rack("Rack_" + std::to_string(k), at.z + 0.9f);
  }
}

constexpr Keepsake kDiningThings[] = {{TallPlant, 4.0f, 1.9f}, {SmallPlant, 1.6f, 1.9f}};

void Dining(CarriageBuilder& b) {
  b.Furnish(kDiningThings);
  std::array<Spot, 6> tables{};
  for (int k = 0; k < 6; ++k) {
    const int row = k / 2;  // tables stand in pairs, one each side of the aisle
    tables[static_cast<size_t>(k)] = {b.At(k % 2 == 0 ? 0.0f : 3.1f, -5.9f + 2.3f * static_cast<float>(row)), 90};
  }
  b.Lines(CarriageUpgradeType::DiningTable, tables, furniture::DiningTable);
  const std::array<Spot, 1> kitchen{{{b.At(1.0f, 4.3f)}}};
  b.Lines(CarriageUpgradeType::Food, kitchen, furniture::Kitchen);
  const std::array<Spot, 1> drinks{{{b.At(3.9f, 4.3f)}}};
  b.Lines(CarriageUpgradeType::Drink, drinks, furniture::DrinksCounter);
  const std::array<Spot, 2> chefs{{{b.At(2.5f, 5.3f)}, {b.At(2.5f, 3.1f)}}};
  // One chef keeps to its pots; the other looks up and talks whenever a meal is served.
  const auto cooks = b.Staff(CarriageUpgradeType::Chef, chefs, Role::Chef);
  for (size_t k = 0; k < cooks.size(); ++k) {
    if (k % 2 == 0)
      cooks[k]->Add<game::CherfProxy>().AnimNum.assign(kChefMoves.begin(), kChefMoves.end());
    else
      cooks[k]->Add<game::CherfProxy2>();
  }
  // Where the waiters fetch tea: the kitchen's end by the aisle.
  engine::Object& tea = Marker(b.equipment, "TeaPoint", b.At(-0.8f, 6.5f), {0, 90, 0});
  b.root.Get<game::NewCarriageView>()->SpeicalPoint = tea.Get<game::PathPointNode>();

  // The pick-up places in front of the kitchen, on the table's parent as the tables expect.
  for (float z : {2.6f, 4.2f, 5.8f}) b.equipment.Add<game::PathPointNode>().Offset = b.At(-0.6f, z);
  for (int k = 0; k < 6; ++k) {
    const vec3 at = tables[static_cast<size_t>(k)].at;
    auto& table = b.Equip<game::EquipmentDinner>("Table_" + std::to_string(k), {at.x - 1.6f, kFloorY, at.z});
    table.Index = k;
    Child(table.object(), "Seat", {0.5f, 0.9f, 0}, {0, 90, 0});
    engine::Object& food = Child(table.object(), "Food", {1.3f, 1.5f, 0});
    Model meal;
    meal.Cylinder(0.3f, 0.06f, {0, 0, 0}, Color{0.98f, 0.98f, 0.95f, 1}, vec3{0}, 10)
        .Sphere(0.2f, {0, 0.12f, 0}, Color{0.95f, 0.55f, 0.25f, 1}, {1, 0.6f, 1});
    meal.Into(food);
    food.SetActive(false);  // served with the meal
  }
}

constexpr Keepsake kBarThings[] = {{TallPlant, 3.9f, 6.4f},
                                   {furniture::Hearth, 3.7f, -6.2f},
                                   {furniture::FloorLamp, 1.4f, -6.4f},
                                   {RunnerBehindTheBar, 2.6f, 0}};

void Bar(CarriageBuilder& b) {
  b.Furnish(kBarThings);
  std::array<Spot, 6> stools{};
  for (int k = 0; k < 6; ++k) stools[static_cast<size_t>(k)] = {b.At(-0.4f, -3.4f + 1.36f * static_cast<float>(k))};
  b.Lines(CarriageUpgradeType::Stools, stools, furniture::BarStool);
  const std::array<Spot, 1> shelf{{{b.At(4.1f, 0)}}};
  b.Lines(CarriageUpgradeType::Liquor, shelf, furniture::LiquorShelf);
  const std::array<Spot, 1> counter{{{b.At(1.0f, 0)}}};
  b.Lines(CarriageUpgradeType::Counter, counter, furniture::BarCounter);
  const std::array<Spot, 2> bartenders{{{b.At(2.6f, 2.0f)}, {b.At(2.6f, -2.0f)}}};
  auto& group = b.root.Add<game::BartenderGroupMgr>();
  for (engine::Object* bartender : b.Staff(CarriageUpgradeType::Bartender, bartenders, Role::Bartender)) {
    auto& moves = bartender->Add<game::BartenderAnimProxy>();
    moves.AnimKey.assign(kBartenderMoves.begin(), kBartenderMoves.end());
    group.bartenderAnimProxies.emplace_back(&moves);
  }
  for (int k = 0; k < 6; ++k) {
    const vec3 at = stools[static_cast<size_t>(k)].at;
    auto& stool = b.Equip<game::EquipmentBar>("Stool_" + std::to_string(k), {at.x - 0.9f, kFloorY, at.z});
    stool.Index = k;
    Child(stool.object(), "Sit", {0.9f, 1.3f, 0}, {0, 90, 0});
  }
}

constexpr Keepsake kToiletThings[] = {{TallPlant, 1.6f, 6.6f}, {SmallPlant, 3.9f, -6.6f}};

void Toilet(CarriageBuilder& b) {
  b.Furnish(kToiletThings);
  std::array<Spot, 4> stalls{};
  for (int k = 0; k < 4; ++k) stalls[static_cast<size_t>(k)] = {b.At(1.8f, -5.4f + 2.4f * static_cast<float>(k))};
  b.Lines(CarriageUpgradeType::WC, stalls, furniture::ToiletStall);
  const std::array<Spot, 2> sinks{{{b.At(3.8f, 4.6f)}, {b.At(3.8f, 6.2f)}}};
  b.Lines(CarriageUpgradeType::Sink, sinks, furniture::WashBasin);
  const std::array<Spot, 1> tiles{{{b.At(4.4f, 0)}}};
  b.Lines(CarriageUpgradeType::Decoration, tiles, furniture::Tiles);
  for (int k = 0; k < 4; ++k) {
    const vec3 at = stalls[static_cast<size_t>(k)].at;
    auto& wc = b.Equip<game::EquipmentToilet>("WC_" + std::to_string(k), {kServeX - 0.6f, kFloorY, at.z});
    wc.Index = k;
    const vec3 origin{kServeX - 0.6f, kFloorY, at.z};
    Marker(wc.object(), "WaitPoint", vec3{kServeX - 0.6f, kFloorY, at.z} - origin);
    Marker(wc.object(), "SitPoint", vec3{at.x + 0.7f, kFloorY + 0.5f, at.z} - origin, {0, -90, 0});
    Marker(wc.object(), "WashPoint", sinks[static_cast<size_t>(k % 2)].at + vec3{-1.0f, 0, 0} - origin, {0, 90, 0});
  }
}

constexpr Keepsake kCybercafeThings[] = {
    {MiddleRug, 2.2f, 0}, {furniture::LowShelf, 4.1f, 0}, {TallPlant, 1.6f, 6.4f}, {furniture::FloorLamp, 1.4f, 0}};

// The desks stand across the room with their screens turned to the camera, which looks up the train from behind
// the players: each pair sits at its desk's camera side, backs to the camera, facing the screens.
void Cybercafe(CarriageBuilder& b) {
  constexpr float kDeskX = 1.5f;
  constexpr float kPlayerApart = 0.75f;  // either side of the desk's middle, as the desk's screens stand
  constexpr float kSeatBack = 1.5f;      // from the desk's middle to the seat's
  constexpr float kFacingScreens = 90;   // the seat's back to the camera
  constexpr float kScreensToCamera = 270;
  b.Furnish(kCybercafeThings);
  const std::array<float, 2> deskZ{b.Z(4.3f), b.Z(-2.3f)};
  std::array<Spot, 4> seats{};
  for (int k = 0; k < 4; ++k)
    seats[static_cast<size_t>(k)] = {
        {kDeskX + (k % 2 == 0 ? -kPlayerApart : kPlayerApart), kFloorY, deskZ[static_cast<size_t>(k / 2)] - kSeatBack},
        kFacingScreens};
  b.Lines(CarriageUpgradeType::GameSeat, seats, furniture::GamingChair);
  const std::array<Spot, 2> desks{
      {{{kDeskX, kFloorY, deskZ[0]}, kScreensToCamera}, {{kDeskX, kFloorY, deskZ[1]}, kScreensToCamera}}};
  b.Lines(CarriageUpgradeType::ComputerDesk, desks, furniture::ComputerDesk);
  const std::array<Spot, 1> ac{{{b.At(4.2f, 6.2f)}}};
  b.Lines(CarriageUpgradeType::AC, ac, furniture::AirConditioner);
  for (int k = 0; k < 4; ++k) {
    const vec3 at = seats[static_cast<size_t>(k)].at;
    auto& seat = b.Equip<game::EquipmentComputer>("GameSeat_" + std::to_string(k), {kServeX, kFloorY, at.z});
    seat.Index = k;
    Child(seat.object(), "Sit", {at.x - kServeX, 1.0f, 0}, {0, kFacingScreens - 90, 0});
  }
  Model vending;
  furniture::VendingMachine(vending, b.palette);
  b.shellExtras.Put(vending, b.At(kInnerHalfWidth - 0.55f, -6.2f, 0));
}

constexpr Keepsake kCinemaThings[] = {
    {TallPlant, 4.0f, -6.5f}, {SmallPlant, -0.9f, -6.6f}, {furniture::FloorLamp, 4.1f, 4.6f}};

void Cinema(CarriageBuilder& b) {
  b.Furnish(kCinemaThings);
  std::array<Spot, 8> seats{};
  for (int k = 0; k < 8; ++k)
    seats[static_cast<size_t>(k)] = {b.At(-0.4f + 1.35f * static_cast<float>(k % 4) + 0.6f, k < 4 ? 1.6f : -1.2f), 180};
  b.Lines(CarriageUpgradeType::MovieSeat, seats, furniture::CinemaSeat);
  const std::array<Spot, 1> screen{{{b.At(1.6f, 6.6f), 180}}};
  b.Lines(CarriageUpgradeType::Screen, screen, furniture::Screen);
  const std::array<Spot, 1> projector{{{b.At(1.6f, -5.4f), 180}}};
  b.Lines(CarriageUpgradeType::MoviePJ, projector, furniture::Projector);
  for (int k = 0; k < 8; ++k) {
    const vec3 at = seats[static_cast<size_t>(k)].at;
    auto& seat =
        b.Equip<game::EquipmentMovie>("MovieSeat_" + std::to_string(k), {kServeX - 0.5f, kFloorY, at.z - 0.9f});
    seat.Index = k;
    Child(seat.object(), "Sit", {at.x - (kServeX - 0.5f), 1.0f, 0.9f});
  }
  Model carpet;
  furniture::CinemaCarpet(carpet, b.palette, b.Z(13.4f));
  b.shellExtras.Put(carpet, {(kFurnitureMinX + kFurnitureMaxX) / 2, 0, 0});
}

// A mat on the tiles before each tub, and plants between them.
constexpr Keepsake kBathroomThings[] = {{BathMat, 0.6f, -4.6f},   {BathMat, 0.6f, 0},
                                        {BathMat, 0.6f, 4.6f},    {TallPlant, 1.2f, 2.3f},
                                        {TallPlant, 1.2f, -2.3f}, {furniture::Hearth, 3.9f, -6.6f}};

void Bathroom(CarriageBuilder& b) {
  b.Furnish(kBathroomThings);
  std::array<Spot, 3> baths{};
  for (int k = 0; k < 3; ++k) baths[static_cast<size_t>(k)] = {b.At(2.3f, -4.6f + 4.6f * static_cast<float>(k))};
  b.Lines(CarriageUpgradeType::Bath, baths, furniture::Bathtub);
  const std::array<Spot, 1> towels{{{b.At(-0.6f, 6.4f), 90}}};
  b.Lines(CarriageUpgradeType::Towel, towels, furniture::Towels);
  const std::array<Spot, 2> sinks{{{b.At(4.0f, 2.3f)}, {b.At(4.0f, -2.3f)}}};
  b.Lines(CarriageUpgradeType::Sink, sinks, furniture::WashBasin);
  for (int k = 0; k < 3; ++k) {
    const vec3 at = baths[static_cast<size_t>(k)].at;
    auto& bath = b.Equip<game::EquipmentBathroom>("Bath_" + std::to_string(k), {kServeX, kFloorY, at.z});
    bath.Index = k;
    const vec3 tub{at.x - kServeX, 0, 0};
    Marker(bath.object(), "WashPoint", tub + vec3{0, 0.6f, 0}, {0, 0, 0});
    bath.WaterFall = AddWaterFall(bath.object(), tub + furniture::kBathTap);
    bath.Steam = AddSteam(bath.object(), tub + furniture::kBathWater, furniture::kBathWaterSize);
  }
}

constexpr Keepsake kStaffThings[] = {
    {furniture::Hearth, 3.6f, -6.5f}, {TallPlant, 3.9f, 6.6f}, {furniture::Suitcases, 1.6f, 6.4f, 10}};

void StaffCarriage(CarriageBuilder& b) {
  b.Furnish(kStaffThings);
  // The waiters themselves walk the train and rest on their stools here; their line shows the rack of their
  // jackets and trays, which fills up as more are hired.
  const std::array<Spot, 1> waiter{{{b.At(0.6f, 2.8f), 0}}};
  b.Staff(CarriageUpgradeType::Waiter, waiter, [&b](engine::Object& line) {
    Model rack;
    furniture::UniformRack(rack, b.palette);
    rack.Into(line);
  });
  const std::array<Spot, 1> mops{{{b.At(1.4f, -4.8f)}}};
  b.Lines(CarriageUpgradeType::CleaningStick, mops, furniture::Mops);
  const std::array<Spot, 1> washer{{{b.At(3.6f, -1.2f)}}};
  b.Lines(CarriageUpgradeType::WashingMachine, washer, furniture::WashingMachine);
  const std::array<Spot, 1> storage{{{b.At(3.8f, 4.2f)}}};
  b.Lines(CarriageUpgradeType::Storage, storage, furniture::Storage);
  Model lockers;
  furniture::StaffLockers(lockers, b.palette);
  b.shellExtras.Put(lockers, b.At(kInnerHalfWidth - 0.4f, 1.0f, 0));
  Model table;
  furniture::BreakTable(table, b.palette);
  b.shellExtras.Put(table, b.At(1.6f, -1.9f, 0));
}

// What every reception has from the first day: a rug under the queues, the key boards behind the desks, a
// sign over them, a bench and a luggage trolley at the rear.
void ReceptionHall(CarriageBuilder& b, std::span<const float> deskZ) {
  // The rug covers the queues' ground, from the aisle's edge to the desks.
  constexpr float kRugWidth = 2.8f;
  Model& hall = b.shellExtras;
  Model rug;
  furniture::Rug(rug, b.palette, {kRugWidth, b.Z(12.5f)});
  hall.Put(rug, {kFurnitureMinX + kRugWidth / 2 + 0.05f, 0, 0});
  Model keys;
  furniture::KeyBoard(keys, b.palette);
  for (float z : deskZ) hall.Put(keys, {kInnerHalfWidth - 0.08f, 0, z});
  Model sign;
  furniture::ReceptionSign(sign, b.palette, b.Z(5));
  // Laid back on top of the wall behind the desks, face up to the camera.
  hall.Put(sign, {kHalfWidth - kWallThickness / 2 - 0.42f, kWallHeight + 0.15f, 0}, {0, 0, -70});
  Model bench;
  furniture::WaitingBench(bench, b.palette);
  hall.Put(bench, b.At(0.3f, -6.5f, 0), {0, 90, 0});
  Model trolley;
  furniture::LuggageTrolley(trolley, b.palette);
  hall.Put(trolley, b.At(2.6f, -6.2f, 0), {0, 90, 0});
}

// The desks stand back from the aisle with the receptionists behind them. Each queue comes out from its desk to
// the aisle's edge and turns along it towards the rear, so the aisle stays clear for two to pass.
void Reception(CarriageBuilder& b) {
  constexpr float kDeskX = 2.1f;
  // The receptionist sits on the stool under the key board and stands a step in front of it, just behind the desk:
  // stood further back, the step sat the receptionist inside the wall.
  constexpr float kStoolX = kInnerHalfWidth - 0.5f;
  constexpr float kClerkX = kStoolX - game::AttendantProxy::kSitOffset.x;
  constexpr float kServeAt = 1.05f;
  constexpr float kQueueEdgeX = kFurnitureMinX + 0.55f;
  const std::array<float, 3> deskZ{b.Z(3.6f), b.Z(0), b.Z(-3.6f)};
  std::array<Spot, 3> desks{};
  std::array<Spot, 3> clerks{};
  for (size_t k = 0; k < 3; ++k) {
    desks[k] = {{kDeskX, kFloorY, deskZ[k]}};
    clerks[k] = {{kClerkX, kFloorY, deskZ[k]}};
  }
  const auto receptionists = b.Staff(CarriageUpgradeType::Attendant, clerks, Role::Receptionist);
  for (size_t k = 0; k < receptionists.size(); ++k)
    receptionists[k]->Add<game::AttendantProxy>().ThisIndex = static_cast<int>(k);
  b.Lines(CarriageUpgradeType::Table, desks, furniture::FrontDesk);
  const std::array<vec3, 4> pots{
      {b.At(4.0f, 5.3f, 0), b.At(4.0f, -6.3f, 0), b.At(4.0f, 1.8f, 0), b.At(4.0f, -1.8f, 0)}};
  const std::array<vec3, 2> flowerBoxes{{{kHalfWidth - kWallThickness / 2, kWallHeight + 0.12f, b.Z(5.2f)},
                                         {kHalfWidth - kWallThickness / 2, kWallHeight + 0.12f, b.Z(-5.2f)}}};
  const std::array<Spot, 1> greenery{{{{0, kFloorY, 0}}}};
  b.Lines(CarriageUpgradeType::Decoration, greenery,
          LinePiece([&](Model& m, const Palette& p, int /*line*/, int piece) {
            Model plant;
            furniture::Plants(plant, p, piece);
            if (piece <= static_cast<int>(pots.size())) {
              m.Put(plant, pots[static_cast<size_t>(piece - 1)]);
              return;
            }
            for (const vec3& at : flowerBoxes) m.Put(plant, at);
          }));
  const std::array<Spot, 1> phone{{{b.At(3.7f, 6.3f)}}};
  b.Lines(CarriageUpgradeType::Telephone, phone, furniture::Telephone);

  for (size_t k = 0; k < 3; ++k) {
    const vec3 head{kServeAt, kFloorY, deskZ[k]};
    // Turned to face its desk, which turns the slots' own x and z: a step (dx, dz) in the carriage is (-dz, dx).
    auto& desk = b.Equip<game::EquipmentRegister>("Desk_" + std::to_string(k), head, {0, 90, 0});
    desk.Index = static_cast<int>(k);
    desk.CarriageUpgradeType = CarriageUpgradeType::Attendant;
    engine::Object& queue = Child(desk.object(), "QueuePoints");
    const float edge = kQueueEdgeX - kServeAt;
    for (int slot = 0; slot < kQueueSlots; ++slot) {
      const float dx = std::max(-kQueueStep * static_cast<float>(slot), edge);
      const float dz = -kQueueStep * static_cast<float>(std::max(0, slot - 2));
      Marker(queue, "Slot_" + std::to_string(slot), {-dz, 0, dx});
    }
  }
  Marker(b.root, "EnterPoint", b.At(kAisleCentreX, 5.6f));
  Marker(b.root, "ExitPoint", b.At(kAisleCentreX, -5.6f));
  engine::Object& vip = Child(b.root, "VIPStandRoot");
  Marker(vip, "Pos1", b.At(0.2f, 6.2f));
  Marker(vip, "Pos2", b.At(1.6f, 6.2f));
  Marker(b.root, "WaiterReceptPos", b.At(-0.9f, 6.4f));
  ReceptionHall(b, deskZ);
}

// Every room's pictures and wall lamps between the platform windows, and its pools of light at night: one warm
// glow over each part of the floor and a small one under each lamp.
void LivedIn(CarriageBuilder& b, std::span<const float> doors) {
  constexpr float kOnWall = -kInnerHalfWidth + 0.02f;
  constexpr float kLampPool = 1.5f;
  constexpr float kRoomPool = 3.4f;
  constexpr float kPoolLift = 0.1f;
  Model picture;
  furniture::WallPicture(picture, b.palette);
  Model lamp;
  furniture::WallLamp(lamp, b.palette);
  const std::vector<float> spaces = WallSpaces(b.length, doors, 0.9f);
  for (size_t i = 0; i < spaces.size(); ++i) {
    const bool lit = i % 2 == 1;
    b.shellExtras.Put(lit ? lamp : picture, {kOnWall, 0, spaces[i]});
    if (lit) PoolOfLight(b.pools, {kOnWall + 1.2f, kFloorY + kPoolLift, spaces[i]}, kLampPool);
  }
  const int rooms = static_cast<int>(b.length / (2 * kRoomPool)) + 1;
  for (int i = 0; i < rooms; ++i) {
    const float z = b.length * ((static_cast<float>(i) + 0.5f) / static_cast<float>(rooms) - 0.5f);
    PoolOfLight(b.pools, {(kFurnitureMinX + kFurnitureMaxX) / 2, kFloorY + kPoolLift, z}, kRoomPool);
  }
}

// --- what each type is made of

enum class ViewKind { Ordinary, Sleeping, Washroom, Reception };

struct TypeDesign {
  CarriageType type;
  void (*build)(CarriageBuilder&);
  ViewKind view;
  int rubbishSlots;
  bool tiledFloor;
};

constexpr TypeDesign kDesigns[] = {
    {CarriageType::Reception, Reception, ViewKind::Reception, 0, false},
    {CarriageType::Sleeper, Sleeper, ViewKind::Sleeping, 5, false},
    {CarriageType::SleeperPlus, SleeperPlus, ViewKind::Sleeping, 4, false},
    {CarriageType::Dining, Dining, ViewKind::Ordinary, 6, false},
    {CarriageType::Bar, Bar, ViewKind::Ordinary, 5, false},
    {CarriageType::Toilet, Toilet, ViewKind::Washroom, 4, true},
    {CarriageType::Cybercafe, Cybercafe, ViewKind::Ordinary, 5, false},
    {CarriageType::Cinema, Cinema, ViewKind::Ordinary, 5, false},
    {CarriageType::Lobby, Lobby, ViewKind::Sleeping, 6, false},
    {CarriageType::Bathroom, Bathroom, ViewKind::Washroom, 4, true},
    {CarriageType::Waiter, StaffCarriage, ViewKind::Ordinary, 3, false},
};

// The carriage's own component: what the train layout and the agents talk to.
void AttachView(engine::Object& root, ViewKind view) {
  switch (view) {
    case ViewKind::Reception:
      root.Add<game::RegisterCarriageView>();
      break;
    case ViewKind::Sleeping:
      root.Add<game::SleepCarriageView>();
      break;
    case ViewKind::Washroom:
      root.Add<game::ToiletCarriageView>();
      break;
    case ViewKind::Ordinary:
      root.Add<game::NewCarriageView>();
      break;
  }
  root.Add<game::NewCarriageUpgradeView>();
}

// Taps anywhere on the carriage reach its upgrade models; the walking graph is rebuilt over the same box when
// the carriage moves.
void AddTapArea(engine::Object& root, float length) {
  constexpr float kHeight = 2.5f;
  auto& area = root.Add<engine::BoxCollider>();
  area.center = {0, kFloorY + 1, 0};
  area.size = {2 * kHalfWidth, kHeight, length};
  auto& bound = root.Add<framework::FixedBound>();
  bound.LocalCenter = area.center;
  bound.LocalBoundSize = area.size / 2.0f;
}

constexpr auto kBuiltTypes = [] {
  std::array<CarriageType, std::size(kDesigns)> types{};
  for (size_t i = 0; i < types.size(); ++i) types[i] = kDesigns[i].type;
  return types;
}();

}  // namespace

std::span<const framework::CarriageType> BuiltTypes() { return kBuiltTypes; }

bool BuildCarriage(engine::Object& root, framework::CarriageType type, int model) {
  const TypeDesign* design = nullptr;
  for (const TypeDesign& candidate : kDesigns)
    if (candidate.type == type) design = &candidate;
  if (!design) return false;
  const float length = CarriageLength(model);
  const std::array<float, 2> receptionDoors{length * 0.37f, -length * 0.37f};
  const std::array<float, 1> middleDoor{0};
  const std::span<const float> doors =
      design->view == ViewKind::Reception ? std::span<const float>(receptionDoors) : std::span<const float>(middleDoor);
  BuildShell(root, {.model = model, .length = length, .doors = doors, .tiledFloor = design->tiledFloor});
  if (design->view != ViewKind::Reception) AddCarriageFittings(root, length, design->rubbishSlots);
  AttachView(root, design->view);
  CarriageBuilder builder(root, type, model);
  design->build(builder);
  LivedIn(builder, doors);
  builder.Finish();
  AddTapArea(root, length);
  return true;
}

}  // namespace content::carriages
