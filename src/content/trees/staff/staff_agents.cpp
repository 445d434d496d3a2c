/*
 * Registers templates for the cleaner, the dust of a long sweep and the staff carriages, and seats
 * four waiters in each of those carriages. Cleaner and waiter share one recipe, Walker, which puts
 * movement, a tree that does not start by itself, a scaled figure and a dust marker on a root and
 * returns the view; the caller then gives that view its behaviour trees. A staff carriage is built
 * first, its seat positions are scaled to its length, and AddWaiters pairs stool and waiter by
 * index.
 */
#include "content/trees/staff/staff_agents.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "agents/movement/rvo_ai.h"
#include "agents/staff/cleaner_view.h"
#include "agents/staff/waiter_view.h"
#include "content/figures/figures.h"
#include "content/figures/rig.h"
#include "content/train/carriages/carriage_kit.h"
#include "content/train/carriages/carriage_types.h"
#include "content/trees/staff/staff_trees.h"
#include "engine/anim/particles.h"
#include "engine/bt/behavior_tree.h"
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/nav/avoidance_agent.h"
#include "engine/nav/seeker.h"
#include "engine/render/material.h"
#include "engine/render/mesh_kit.h"
#include "engine/render/mesh_renderer.h"
#include "framework/pool/recycle_fx.h"
#include "train/equipment/path_point_node.h"

namespace content {
namespace {

namespace mk = engine::kit;
using engine::Color;
using engine::vec3;

// The figures' models are drawn at half size, as the passengers'.
constexpr float kModelScale = 2;
constexpr float kAgentRadius = 0.35f;
// A yaw of -90 degrees turns an object's forward from +z to -x, where the aisle lies; stools and
// waiters both use it, so a seated waiter and its stool agree.
constexpr float kFacingAisle = -90;

std::shared_ptr<engine::Material> Lit(std::string name) { return engine::Material::Make(std::move(name), "Toon/Lit"); }

engine::Object& Child(engine::Object& parent, std::string name, vec3 at = vec3{0}) {
  engine::Object& child = parent.scene().Create(std::move(name), &parent);
  child.transform().SetLocalPosition(at);
  return child;
}

// Each call wraps its mesh in a shared pointer of its own, while the material comes from the
// caller and may be shared by many objects.
void Draw(engine::Object& object, engine::Mesh mesh, const std::shared_ptr<engine::Material>& material) {
  object.Add<engine::MeshRenderer>(std::make_shared<engine::Mesh>(std::move(mesh)), material);
}

// What every walking member of staff carries: the walker, its mover, its tree, its model and the marker the dust
// of a sweep gathers at.
template <class View>
View& Walker(engine::Object& root, std::string_view role) {
  root.Add<engine::Seeker>();
  root.Add<engine::AvoidanceAgent>().radius = kAgentRadius;
  root.Add<game::RVOAI>();
  // The tree must not run yet: the view gets its defaultBehavior from the caller only after Walker
  // has returned.
  root.Add<engine::BehaviorTree>().startWhenEnabled = false;
  // The figure may be missing, in which case the walker is still complete but has no "Model"
  // child, and AddWaiters then skips the tray.
  engine::Object* model = engine::Engine::Current().resources().Instantiate(FigureTemplate(role), &root);
  if (model) {
    // AddWaiters finds the figure by this name to hang the tray on it, so the two strings must
    // stay the same.
    model->SetName("Model");
    model->transform().SetLocalScale(vec3(kModelScale));
    if (auto* body = model->Find("Body"); body && body->Get<engine::MeshRenderer>())
      body->Get<engine::MeshRenderer>()->castsBlobShadow = true;
  }
  Child(root, "Dust");
  // The view goes on last, when the mover, the tree, the model and the dust marker are already in
  // place.
  return root.Add<View>();
}

void BuildCleaner(engine::Object& root) {
  auto& cleaner = Walker<game::CleanerView>(root, "Cleaner");
  cleaner.defaultBehavior = CleanerTree();
}

// --- the waiter's tray

struct CupLook {
  game::CarryEquipment kind;
  std::string_view name;
  Color cup;
  Color drink;
  float radius;
  float height;
};
// Tea in a white cup, coffee in a brown mug, cola, juice and water in glasses.
constexpr std::array<CupLook, 5> kCups{{
    {game::CarryEquipment::TeaCup, "Tea_cup", {0.97f, 0.96f, 0.92f, 1}, {0.72f, 0.42f, 0.16f, 1}, 0.09f, 0.1f},
    {game::CarryEquipment::Coffee_cup, "Coffee_cup", {0.55f, 0.33f, 0.2f, 1}, {0.3f, 0.17f, 0.08f, 1}, 0.09f, 0.13f},
    {game::CarryEquipment::Cola_cup, "Cola_cup", {0.85f, 0.93f, 0.97f, 1}, {0.42f, 0.16f, 0.1f, 1}, 0.07f, 0.18f},
    {game::CarryEquipment::Juice_cup, "Juice_cup", {0.85f, 0.93f, 0.97f, 1}, {1, 0.62f, 0.12f, 1}, 0.07f, 0.18f},
    {game::CarryEquipment::Mineral_Cup, "Mineral_Cup", {0.75f, 0.88f, 1, 1}, {0.55f, 0.78f, 1, 1}, 0.06f, 0.22f},
}};

// A round tray held flat in the right hand, a cup of each drink on it; only the one served shows.
void BuildTray(engine::Object& model, const std::shared_ptr<engine::Material>& lit) {
  // Without a right palm bone the tray hangs from the model's own origin instead. Either way it
  // lies under the model, so the sizes below are multiplied by kModelScale: the plate's radius of
  // 0.2 becomes 0.4, before any scale of the bones.
  engine::Object* palm = model.Find(figures::bone::kRPalm);
  engine::Object& plate = Child(palm ? *palm : model, "Plate", {0, 0.02f, 0.06f});
  Draw(plate, mk::Cylinder(0.2f, 0.02f, 16, Color{0.78f, 0.8f, 0.84f, 1}), lit);
  for (const CupLook& look : kCups) {
    // Meshes are centred on their origin, so half the height lifts a cup onto the plate's top face
    // at 0.01. The mineral water cup, 0.22 high, has its centre at 0.12 and its foot at 0.01. All
    // the cups stand on the same spot, which works because no two are meant to show together.
    engine::Object& cup = Child(plate, std::string(look.name), {0, 0.01f + look.height / 2, 0});
    Draw(cup, mk::Cylinder(look.radius, look.height, 12, look.cup), lit);
    engine::Object& contents = Child(cup, "Contents", {0, look.height / 2 - 0.015f, 0});
    Draw(contents, mk::Cylinder(look.radius * 0.85f, 0.02f, 12, look.drink), lit);
    cup.SetActive(false);
  }
}

// A stool whose top is at the seat, standing on the floor 0.65 below.
engine::Object& Stool(engine::Object& carriage, int index, vec3 at, const std::shared_ptr<engine::Material>& lit) {
  // The seat's origin is the top of the stool, so the same point serves as the path point and as
  // the waiter's starting position.
  engine::Object& seat = Child(carriage, "WaiterSeat_" + std::to_string(index), at);
  seat.transform().SetLocalEulerAngles({0, kFacingAisle, 0});
  seat.Add<game::PathPointNode>();
  const engine::Mesh top = mk::Cylinder(0.32f, 0.1f, 14, Color{0.85f, 0.45f, 0.3f, 1});
  const engine::Mesh leg = mk::Cylinder(0.07f, 0.55f, 8, Color{0.35f, 0.3f, 0.3f, 1});
  const engine::Mesh foot = mk::Cylinder(0.25f, 0.05f, 12, Color{0.35f, 0.3f, 0.3f, 1});
  // The parts hold pointers to the three local meshes, which must live until Merge has joined them
  // into one. Measured from the seat, the top spans 0 to -0.1, the leg about -0.1 to -0.65, and
  // the foot ends at -0.655, so a change to kStoolHeight needs new offsets here.
  const std::array stool{mk::Part{.mesh = &top, .transform = mk::Place({0, -0.05f, 0}), .tint = {}},
                         mk::Part{.mesh = &leg, .transform = mk::Place({0, -0.37f, 0}), .tint = {}},
                         mk::Part{.mesh = &foot, .transform = mk::Place({0, -0.63f, 0}), .tint = {}}};
  Draw(Child(seat, "Stool"), mk::Merge(stool), lit);
  return seat;
}

// --- dust of a long sweep: puffs for as long as the sweep lasts

void AddLongDust(engine::Engine& engine) {
  auto puff = engine::Material::Make("FX_Dust2", "Particles/Additive", Color{0.9f, 0.86f, 0.78f, 1});
  // The lambda keeps its own shared pointer to the material, so the material outlives this
  // function and every puff system made from the template uses the same one.
  engine.resources().AddTemplate("Prefab/Particles/Dust2", [puff](engine::Object& root) {
    auto& dust = root.Add<engine::ParticleSystem>();
    dust.material = puff;
    dust.loop = true;
    dust.duration = 1;
    // With the burst of 6 at the start of each one-second cycle, this gives about 15 puffs a
    // second.
    dust.rateOverTime = 9;
    dust.bursts = {{0, 6}};
    dust.shape = {engine::EmitShape::Sphere, 0, 0.45f, vec3{1}};
    dust.startSpeed = {0.3f, 0.9f};
    dust.startLifetime = {0.5f, 0.9f};
    dust.startSize = {0.5f, 0.9f};
    dust.startColor = {Color{0.85f, 0.82f, 0.75f, 0.7f}, Color{1, 0.97f, 0.9f, 0.6f}};
    // A puff fades in over the first fifth of its life and out over the rest; one that lives 0.5
    // seconds is at its fullest after 0.1. Starting and ending at zero alpha keeps puffs from
    // popping in or out.
    dust.colorOverLifetime = {{0, Color{1, 1, 1, 0}}, {0.2f, Color{1}}, {1, Color{1, 1, 1, 0}}};
    dust.sizeOverLifetime = {{0, 0.5f}, {1, 1.3f}};
    root.Add<framework::RecycleProxy>();
  });
}

// The waiters' stools stand in a row at the aisle's edge of the staff carriage, along the middle of its length.
constexpr float kStoolX = carriages::kFurnitureMinX + 0.5f;
// Must match the height that Stool's parts are laid out for, or the foot floats above the floor or
// sinks into it.
constexpr float kStoolHeight = 0.65f;
constexpr std::array<float, 4> kStoolZ{-3.6f, -2.2f, -0.8f, 0.6f};
// The carriage length for which the kStoolZ positions are written; other lengths scale them.
constexpr float kLaidOutLength = 15;
constexpr int kWorldModels = 3;

void DressStaffCarriage(engine::Object& root, int model) {
  // The waiter line's model is a rack of jackets and trays; the seated waiters below do the work.
  carriages::BuildCarriage(root, framework::CarriageType::Waiter, model);
  // Scales the row along the carriage alone. In a carriage 18 long the factor is 1.2, so the first
  // stool moves from -3.6 to -4.32 and the last from 0.6 to 0.72, while x and height stay as they
  // are.
  const float stretch = carriages::CarriageLength(model) / kLaidOutLength;
  std::array<vec3, 4> seats{};
  for (size_t i = 0; i < seats.size(); ++i)
    seats[i] = {kStoolX, carriages::kFloorY + kStoolHeight, kStoolZ[i] * stretch};
  AddWaiters(root, seats);
}

}  // namespace

void AddStaffCarriages(engine::Engine& engine) {
  for (int model = 1; model <= kWorldModels; ++model) {
    const std::string suffix = "_W" + std::to_string(model);
    // Model 2, for example, is registered as "Prefab/Carriage/W2/Waiter_W2". The lambda copies the
    // model number, so each template keeps its own after the loop has moved on.
    engine.resources().AddTemplate("Prefab/Carriage/W" + std::to_string(model) + "/Waiter" + suffix,
                                   [model](engine::Object& root) { DressStaffCarriage(root, model); });
  }
}

void AddStaffAgents(engine::Engine& engine) {
  engine.resources().AddTemplate("Prefab/Worker/Cleaner", BuildCleaner);
  AddLongDust(engine);
}

void AddWaiters(engine::Object& carriage, std::span<const vec3, 4> seats) {
  // One material serves all the trays and stools of this carriage; their colours come from the
  // meshes.
  const auto lit = Lit("WaiterTray");
  for (int index = 0; index < static_cast<int>(seats.size()); ++index) {
    engine::Object& seat = Stool(carriage, index, seats[static_cast<size_t>(index)], lit);
    // Waiter and stool are both children of the carriage, so the stool's local position can be
    // used as it is. The waiter is not a child of the stool and can walk off without it.
    engine::Object& root = Child(carriage, "Waiter_" + std::to_string(index), seat.transform().localPosition());
    root.transform().SetLocalEulerAngles({0, kFacingAisle, 0});
    auto& waiter = Walker<game::WaiterView>(root, "Waiter");
    if (engine::Object* model = root.Find("Model")) BuildTray(*model, lit);
    waiter.BelongWaiterIndex = index;
    // Ties the waiter to its own stool's path point. BelongWaiterIndex and the seat must come from
    // the same index, since waiter 0 has a second role as receptionist.
    waiter.pathPointNode = seat.Get<game::PathPointNode>();
    waiter.defaultBehavior = WaiterTree();
    waiter.forceLeaveBehavior = WaiterForceLeaveTree();
  }
}

}  // namespace content
