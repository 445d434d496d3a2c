/*
 * Builds people out of primitive shapes and registers them, with their cups and suitcases, as
 * resource templates. AddFigures makes one Kit of materials, props and animator controller and
 * shares it with the builders stored in the templates. When a figure's builder runs, BuildModel
 * lays down the rig, binds near and far body pieces to its bones for FigureBody to write into one
 * mesh, and hangs the props on the rig. Part meshes are made in the space of their bone and are
 * not changed afterwards, which is what lets many figures point at the same ones.
 */
#include "content/figures/figures.h"

#include <cmath>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "agents/passengers/carry_equipment.h"
#include "agents/passengers/new_customer_view.h"
#include "agents/passengers/people_skin.h"
#include "content/figures/far_body.h"
#include "content/figures/figure_body.h"
#include "content/figures/looks.h"
#include "content/figures/moves.h"
#include "content/figures/overhead.h"
#include "content/figures/rig.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/render/material.h"
#include "engine/render/mesh_kit.h"
#include "engine/render/mesh_renderer.h"
#include "glm/gtx/matrix_decompose.hpp"

namespace content {
namespace {

using engine::Color;
using engine::Mesh;
using engine::vec3;
using engine::kit::Place;
namespace b = figures::bone;
using figures::BodyPiece;
using figures::Look;

using SharedMesh = std::shared_ptr<const Mesh>;

constexpr Color kEye{0.13f, 0.1f, 0.12f, 1};
constexpr Color kMouth{0.72f, 0.3f, 0.32f, 1};
constexpr Color kCheek{1, 0.6f, 0.6f, 1};
constexpr Color kFrame{0.15f, 0.15f, 0.18f, 1};
// Segments round a head and round a limb: chunky, and cheap in triangles (a figure is about 600).
constexpr int kRound = 6;
constexpr int kLimb = 4;

// Moves the mesh behind a pointer to const: from here on it is only read, so several pieces and
// props can hold the same one without a copy.
SharedMesh Share(Mesh mesh) { return std::make_shared<const Mesh>(std::move(mesh)); }

// Parts placed in one space, merged.
class Parts {
 public:
  // Each mesh gets a heap block of its own because `parts_` keeps raw pointers to them. Stored by
  // value, they would move when the vector grows and leave the earlier parts dangling.
  Parts& Add(Mesh mesh, vec3 at, vec3 angles = vec3(0), vec3 scale = vec3(1)) {
    meshes_.push_back(std::make_unique<Mesh>(std::move(mesh)));
    parts_.push_back({meshes_.back().get(), Place(at, angles, scale), std::nullopt});
    return *this;
  }
  [[nodiscard]] bool empty() const { return parts_.empty(); }
  // The merged mesh has its own vertices, so it outlives this object and the meshes it was made
  // from.
  [[nodiscard]] SharedMesh Merge() const { return Share(engine::kit::Merge(parts_)); }

 private:
  std::vector<std::unique_ptr<Mesh>> meshes_;
  std::vector<engine::kit::Part> parts_;
};

// A mesh stretched along its own axes.
Mesh Scaled(const Mesh& mesh, vec3 scale) {
  const engine::kit::Part part{&mesh, Place(vec3(0), vec3(0), scale), std::nullopt};
  return engine::kit::Merge(std::span(&part, 1));
}

// --- heads

void AddHair(Parts& head, const Look& look) {
  using figures::Hair;
  const float c = figures::kHeadCentre;
  const Color hair = look.hair;
  // The cap sits high and back on the head, so the camera above still sees the eyes under the fringe.
  auto cap = [&](float scaleY = 0.76f) {
    head.Add(engine::kit::Sphere(0.166f, kRound, hair), {0, c + 0.075f, -0.042f}, vec3(0), {1.03f, scaleY, 1.02f});
  };
  // Each case adds at least one mesh, so HairMesh has something to merge even for Bald, whose
  // flattened sphere is a low fringe reaching about 0.078 above the head's centre (0.16 * 0.55 -
  // 0.01). There is no default: a new style needs a case here, whereas the far head would give it
  // the plain cap.
  switch (look.hairStyle) {
    case Hair::Crop:
      cap();
      break;
    case Hair::Long:
      cap();
      head.Add(engine::kit::RoundedBox({0.31f, 0.3f, 0.1f}, 0, 0, hair), {0, c - 0.07f, -0.1f});
      break;
    case Hair::Bun:
      cap();
      head.Add(engine::kit::Sphere(0.075f, kLimb, hair), {0, c + 0.19f, -0.07f});
      break;
    case Hair::Ponytail:
      cap();
      head.Add(engine::kit::Capsule(0.045f, 0.22f, kLimb, hair), {0, c - 0.04f, -0.19f}, {25, 0, 0});
      break;
    case Hair::Pigtails:
      cap();
      for (float side : {-1.f, 1.f})
        head.Add(engine::kit::Capsule(0.045f, 0.16f, kLimb, hair), {side * 0.17f, c - 0.04f, -0.04f},
                 {0, 0, side * 25});
      break;
    case Hair::Afro:
      head.Add(engine::kit::Sphere(0.205f, kRound, hair), {0, c + 0.08f, -0.095f});
      break;
    case Hair::Spiky:
      cap(0.7f);
      // Five spikes fan out from the middle: `a` runs -44, -22, 0, 22, 44 degrees, which sets them
      // at x = -0.154, -0.077, 0, 0.077 and 0.154, each turned further the further out it stands.
      for (int i = 0; i < 5; ++i) {
        const float a = static_cast<float>(i - 2) * 22;
        head.Add(engine::kit::Cone(0.045f, 0.11f, 4, hair), {a * 0.0035f, c + 0.15f, -0.02f}, {-15, 0, -a});
      }
      break;
    case Hair::Mohawk:
      head.Add(engine::kit::RoundedBox({0.05f, 0.1f, 0.3f}, 0, 0, hair), {0, c + 0.15f, -0.01f});
      break;
    case Hair::Bald:
      head.Add(engine::kit::Sphere(0.16f, kRound, hair), {0, c - 0.01f, -0.04f}, vec3(0), {1.04f, 0.55f, 0.95f});
      break;
    case Hair::Bob:
      cap();
      head.Add(engine::kit::RoundedBox({0.35f, 0.17f, 0.25f}, 0, 0, hair), {0, c - 0.02f, -0.045f});
      break;
    case Hair::Pixie:
      cap(0.72f);
      head.Add(engine::kit::RoundedBox({0.2f, 0.05f, 0.06f}, 0, 0, hair), {0.04f, c + 0.1f, 0.12f}, {0, 0, -12});
      break;
    case Hair::SidePart:
      cap();
      head.Add(engine::kit::RoundedBox({0.22f, 0.06f, 0.08f}, 0, 0, hair), {0.05f, c + 0.11f, 0.11f}, {-10, 0, -18});
      break;
    case Hair::Curly:
      cap();
      // The curls stand at 30, 150 and 270 degrees round the head: two at x = ±0.13, z = 0.045 and
      // one behind at x = 0, z = -0.18, since the whole ring is shifted back by 0.03.
      for (int i = 0; i < 3; ++i) {
        const float a = glm::radians(static_cast<float>(i) * 120 + 30);
        head.Add(engine::kit::Sphere(0.065f, 4, hair), {std::cos(a) * 0.15f, c + 0.1f, std::sin(a) * 0.15f - 0.03f});
      }
      break;
    case Hair::Slick:
      head.Add(engine::kit::Sphere(0.164f, kRound, hair), {0, c + 0.07f, -0.045f}, vec3(0), {1.02f, 0.72f, 1.0f});
      break;
  }
}

SharedMesh HeadMesh(const Look& look) {
  const float c = figures::kHeadCentre;
  Parts head;
  head.Add(engine::kit::Sphere(figures::kHeadRadius, kRound, look.skin), {0, c, 0});
  for (float side : {-1.f, 1.f}) {
    // Tall eyes a little above the middle of the face, which the camera sees from above.
    head.Add(engine::kit::RoundedBox({0.042f, 0.064f, 0.024f}, 0, 0, kEye), {side * 0.058f, c + 0.018f, 0.14f});
    head.Add(engine::kit::RoundedBox({0.04f, 0.022f, 0.01f}, 0, 0, kCheek), {side * 0.092f, c - 0.035f, 0.124f});
  }
  head.Add(engine::kit::RoundedBox({0.05f, 0.014f, 0.02f}, 0, 0, kMouth), {0, c - 0.06f, 0.146f});
  // The beard overlaps the mouth in height but ends at z = 0.145 (0.1 + 0.045), while the mouth's
  // front reaches 0.156 (0.146 + 0.01), so the mouth still shows through it. Making the beard
  // deeper would bury the mouth.
  if (look.beard) head.Add(engine::kit::RoundedBox({0.21f, 0.09f, 0.09f}, 0, 0, look.hair), {0, c - 0.085f, 0.1f});
  if (look.moustache) head.Add(engine::kit::RoundedBox({0.1f, 0.022f, 0.03f}, 0, 0, look.hair), {0, c - 0.04f, 0.145f});
  if (look.glasses) {
    // The quarter turn about x points the flat side of each disc forward. The discs are centred at
    // z = 0.152, level with the front of the eyes, and the bridge between them sits slightly
    // further out.
    for (float side : {-1.f, 1.f})
      head.Add(engine::kit::Cylinder(0.036f, 0.012f, 6, kFrame), {side * 0.056f, c + 0.01f, 0.152f}, {90, 0, 0});
    head.Add(engine::kit::RoundedBox({0.04f, 0.01f, 0.01f}, 0, 0, kFrame), {0, c + 0.015f, 0.155f});
  }
  return head.Merge();
}

// The hair rides the head as a mesh of its own: the bath leaves it as it is.
SharedMesh HairMesh(const Look& look) {
  Parts hair;
  AddHair(hair, look);
  return hair.Merge();
}

// --- the body, part by part, each in its bone's space

std::vector<BodyPiece> Body(const Look& look) {
  // These widths are repeated in FarBody. Change both together, or a figure will visibly change
  // its build when it crosses the distance at which FigureBody swaps the two sets.
  const float shoulders = look.female ? 0.2f : 0.23f;
  const Color sleeve = look.top;
  const Color forearm = look.longSleeves ? look.top : look.skin;
  const Color thigh = look.skirt || look.shorts ? look.skin : look.bottom;
  const Color shin = look.skirt || look.shorts ? look.skin : look.bottom;
  std::vector<BodyPiece> pieces;

  Parts hips;
  // A cylinder of radius 0.5 is one unit across, so the scale can be read directly as width and
  // depth: for a female look the hips come out 0.17 wide and 0.125 deep. The chest below uses a
  // height of 1 as well, so there the middle number is the height.
  hips.Add(Scaled(engine::kit::Cylinder(0.5f, 0.085f, 6, look.bottom), {shoulders - 0.03f, 1, 0.125f}), {0, -0.01f, 0});
  if (look.skirt) hips.Add(engine::kit::Cone(0.15f, 0.13f, 8, look.bottom), {0, -0.03f, 0}, vec3(0), {1, 1, 0.8f});
  pieces.push_back({b::kHips, hips.Merge(), true});

  const float belly = look.belly ? 0.16f : 0.125f;
  pieces.push_back({b::kSpine,
                    Share(Scaled(engine::kit::Cylinder(0.5f, 0.08f, 6, look.top), {shoulders - 0.035f, 1, belly})),
                    true});

  Parts chest;
  chest.Add(Scaled(engine::kit::Cylinder(0.5f, 1, 8, look.top), {shoulders, 0.15f, 0.13f}), {0, 0.025f, 0});
  if (look.tie)
    chest.Add(engine::kit::RoundedBox({0.035f, 0.1f, 0.02f}, 0, 0, look.accent), {0, 0.03f, 0.066f});
  else
    chest.Add(engine::kit::RoundedBox({0.09f, 0.025f, 0.03f}, 0, 0, look.accent), {0, 0.09f, 0.05f});
  pieces.push_back({b::kChest, chest.Merge(), true});

  pieces.push_back({b::kNeck, Share(engine::kit::Cylinder(0.037f, 0.06f, kLimb, look.skin)), false});
  pieces.push_back({b::kHead, HeadMesh(look), false});

  // A part is flagged as clothes just where it was painted in a clothing colour: forearms with
  // long sleeves, legs without skirt or shorts. Palms and shoes are never flagged, so bare figures
  // keep their shoe colour. The meshes here are centred on the joint; PieceOffset supplies the
  // shift that makes them hang from it.
  for (bool left : {true, false}) {
    pieces.push_back(
        {left ? b::kLUpperArm : b::kRUpperArm, Share(engine::kit::Capsule(0.036f, 0.125f, kLimb, sleeve)), true});
    pieces.push_back({left ? b::kLLowerArm : b::kRLowerArm,
                      Share(engine::kit::Cylinder(0.031f, 0.1f, kLimb + 1, forearm)), look.longSleeves});
    pieces.push_back({left ? b::kLPalm : b::kRPalm, Share(engine::kit::Sphere(0.036f, kLimb, look.skin)), false});
    pieces.push_back({left ? b::kLUpperLeg : b::kRUpperLeg, Share(engine::kit::Capsule(0.047f, 0.15f, kLimb, thigh)),
                      !(look.skirt || look.shorts)});
    pieces.push_back({left ? b::kLLowerLeg : b::kRLowerLeg, Share(engine::kit::Cylinder(0.04f, 0.14f, kLimb + 1, shin)),
                      !(look.skirt || look.shorts)});
    pieces.push_back({left ? b::kLFoot : b::kRFoot,
                      Share(engine::kit::RoundedBox({0.075f, 0.045f, 0.115f}, 0, 0, look.shoes)), false});
  }
  return pieces;
}

// Where a limb's mesh sits below its bone: limbs hang down from their joint.
vec3 PieceOffset(std::string_view bone) {
  struct Offset {
    std::string_view bone;
    vec3 at;
  };
  // Hips, chest and head are left out because their parts were already placed when they were
  // merged, so they get the zero offset at the end. An entry for one of them would shift it a
  // second time. A new bone missing from this table gets no shift and no warning.
  static constexpr Offset kOffsets[] = {
      {b::kSpine, {0, 0.05f, 0.005f}},   {b::kNeck, {0, 0.02f, 0}},        {b::kLUpperArm, {0, -0.045f, 0}},
      {b::kRUpperArm, {0, -0.045f, 0}},  {b::kLLowerArm, {0, -0.04f, 0}},  {b::kRLowerArm, {0, -0.04f, 0}},
      {b::kLPalm, {0, -0.012f, 0}},      {b::kRPalm, {0, -0.012f, 0}},     {b::kLUpperLeg, {0, -0.06f, 0}},
      {b::kRUpperLeg, {0, -0.06f, 0}},   {b::kLLowerLeg, {0, -0.065f, 0}}, {b::kRLowerLeg, {0, -0.065f, 0}},
      {b::kLFoot, {0, -0.005f, 0.025f}}, {b::kRFoot, {0, -0.005f, 0.025f}}};
  for (const Offset& offset : kOffsets)
    if (offset.bone == bone) return offset.at;
  return vec3(0);
}

SharedMesh Offset(const SharedMesh& mesh, vec3 at) {
  // With nothing to move, the same mesh is handed back and shared. Otherwise the moved vertices go
  // into a new mesh, so the source stays right for its other users.
  if (at == vec3(0)) return mesh;
  const engine::kit::Part part{mesh.get(), Place(at), std::nullopt};
  return Share(engine::kit::Merge(std::span(&part, 1)));
}

// --- what people carry

struct Kit {
  // These initializers run once for each Kit, so figures built from one kit share materials and
  // controller. `clothed` and `bare` must stay two separate materials even though they use the
  // same shader: FigureBody knows a bare figure by comparing the renderer's material pointer with
  // `bare`.
  std::shared_ptr<const engine::AnimatorController> controller = figures::FigureController();
  std::shared_ptr<engine::Material> clothed = engine::Material::Make("Figure", "Toon/Lit");
  std::shared_ptr<engine::Material> bare = engine::Material::Make("FigureBare", "Toon/Lit");
  std::shared_ptr<engine::Material> props = engine::Material::Make("FigureProps", "Toon/Lit");
  std::vector<std::pair<game::CarryEquipment, SharedMesh>> handItems;
  std::vector<std::pair<std::string, SharedMesh>> luggage;
  SharedMesh broom;
};

SharedMesh CupMesh(Color body, Color drink, float radius, float height, bool straw) {
  Parts cup;
  // The cup is centred on its origin, so height / 2 is the rim; the drink's thin disc straddles it
  // and shows 0.005 above. The straw is as long as the cup is tall and centred at three quarters
  // of that height, so about a quarter of the height sticks out over the rim.
  cup.Add(engine::kit::Cylinder(radius, height, 8, body), vec3(0));
  cup.Add(engine::kit::Cylinder(radius * 0.85f, 0.01f, 8, drink), {0, height / 2, 0});
  if (straw)
    cup.Add(engine::kit::Cylinder(0.006f, height, 4, Color{1, 0.3f, 0.3f, 1}), {0.012f, height * 0.75f, 0}, {0, 0, 12});
  return cup.Merge();
}

SharedMesh Suitcase(Color shell, Color trim, vec3 size) {
  Parts bag;
  // The origin is the grip, and the case hangs under it. For a height of 0.17 the shell runs from
  // -0.03 down to -0.2, and the handle, from -0.005 to -0.035, dips a little into its top so that
  // no gap shows.
  bag.Add(engine::kit::RoundedBox(size, 0.02f, 1, shell), {0, -size.y / 2 - 0.03f, 0});
  bag.Add(engine::kit::RoundedBox({size.x * 0.4f, 0.03f, 0.02f}, 0, 0, trim), {0, -0.02f, 0});
  // The band is 0.005 larger than the shell in width and depth, so it stands out 0.0025 on each
  // side instead of lying in the same plane as the shell.
  bag.Add(engine::kit::RoundedBox({size.x + 0.005f, 0.018f, size.z + 0.005f}, 0, 0, trim), {0, -size.y / 2 - 0.03f, 0});
  return bag.Merge();
}

std::shared_ptr<const Kit> MakeKit() {
  auto kit = std::make_shared<Kit>();
  using C = game::CarryEquipment;
  Parts plate;
  plate.Add(engine::kit::Cylinder(0.075f, 0.014f, 10, Color{1, 1, 1, 1}), vec3(0));
  plate.Add(engine::kit::Sphere(0.03f, 5, Color{0.9f, 0.55f, 0.2f, 1}), {0.02f, 0.02f, 0});
  plate.Add(engine::kit::Sphere(0.022f, 4, Color{0.35f, 0.7f, 0.3f, 1}), {-0.03f, 0.018f, 0.02f});
  Parts book;
  book.Add(engine::kit::RoundedBox({0.1f, 0.13f, 0.025f}, 0.006f, 1, Color{0.2f, 0.45f, 0.85f, 1}), vec3(0));
  // The pages are narrower and lower than the cover but 0.002 thicker, and shifted by 0.006, so
  // they show on the front and back and reach just past one edge (0.051 against 0.05).
  book.Add(engine::kit::RoundedBox({0.09f, 0.12f, 0.027f}, 0, 0, Color{0.98f, 0.96f, 0.9f, 1}), {0.006f, 0, 0});
  Parts phone;
  phone.Add(engine::kit::RoundedBox({0.045f, 0.085f, 0.012f}, 0.006f, 1, Color{0.1f, 0.1f, 0.12f, 1}), vec3(0));
  phone.Add(engine::kit::RoundedBox({0.038f, 0.07f, 0.004f}, 0, 0, Color{0.4f, 0.8f, 1, 1}), {0, 0, 0.007f});
  Parts earphones;
  earphones.Add(engine::kit::RoundedBox({0.34f, 0.025f, 0.03f}, 0.01f, 1, Color{0.2f, 0.2f, 0.25f, 1}),
                {0, figures::kHeadCentre + 0.16f, 0});
  // The quarter turn about z lays each cylinder's axis from side to side, so the cups sit flat
  // against the head. They are placed from the head's centre because this item hangs on the head
  // bone and gets no palm offset.
  for (float side : {-1.f, 1.f})
    earphones.Add(engine::kit::Cylinder(0.045f, 0.035f, 8, Color{0.95f, 0.3f, 0.4f, 1}),
                  {side * 0.165f, figures::kHeadCentre, 0}, {0, 0, 90});
  // Items in the right palm are held just below it; the earphones sit on the head.
  kit->handItems = {
      {C::Food, Offset(plate.Merge(), {0, -0.03f, 0.03f})},
      {C::Book, Offset(book.Merge(), {0, -0.04f, 0.03f})},
      {C::Phone, Offset(phone.Merge(), {0, -0.04f, 0.02f})},
      {C::Earphone, earphones.Merge()},
      {C::TeaCup, Offset(CupMesh({1, 1, 1, 1}, {0.75f, 0.5f, 0.2f, 1}, 0.032f, 0.05f, false), {0, -0.03f, 0.02f})},
      {C::Coffee_cup,
       Offset(CupMesh({0.85f, 0.6f, 0.4f, 1}, {0.35f, 0.2f, 0.1f, 1}, 0.03f, 0.07f, false), {0, -0.03f, 0.02f})},
      {C::Cola_cup,
       Offset(CupMesh({0.9f, 0.15f, 0.15f, 1}, {0.25f, 0.1f, 0.05f, 1}, 0.03f, 0.08f, true), {0, -0.03f, 0.02f})},
      {C::Juice_cup, Offset(CupMesh({1, 0.65f, 0.1f, 1}, {1, 0.8f, 0.2f, 1}, 0.028f, 0.08f, true), {0, -0.03f, 0.02f})},
      {C::Mineral_Cup,
       Offset(CupMesh({0.6f, 0.85f, 1, 1}, {0.85f, 0.95f, 1, 1}, 0.026f, 0.09f, false), {0, -0.03f, 0.02f})},
  };
  kit->luggage = {
      {"Luggage_1", Suitcase({0.85f, 0.3f, 0.25f, 1}, {0.3f, 0.2f, 0.15f, 1}, {0.14f, 0.17f, 0.06f})},
      {"Luggage_2", Suitcase({0.25f, 0.55f, 0.85f, 1}, {0.95f, 0.95f, 0.95f, 1}, {0.16f, 0.13f, 0.07f})},
      {"Luggage_3", Suitcase({0.55f, 0.4f, 0.25f, 1}, {0.9f, 0.75f, 0.3f, 1}, {0.18f, 0.11f, 0.09f})},
      {"Luggage_Rich", Suitcase({0.95f, 0.78f, 0.2f, 1}, {0.45f, 0.2f, 0.1f, 1}, {0.2f, 0.15f, 0.08f})},
  };
  Parts broom;
  // Handle and head share the same 70 degree tilt; turn one without the other and the broom comes
  // apart.
  broom.Add(engine::kit::Cylinder(0.01f, 0.5f, 5, Color{0.6f, 0.4f, 0.2f, 1}), {0, -0.05f, 0.02f}, {70, 0, 0});
  broom.Add(engine::kit::RoundedBox({0.14f, 0.05f, 0.05f}, 0.015f, 1, Color{0.95f, 0.8f, 0.3f, 1}), {0, -0.13f, 0.26f},
            {70, 0, 0});
  kit->broom = broom.Merge();
  return kit;
}

engine::Object& Prop(engine::Object& parent, std::string name, const SharedMesh& mesh,
                     const std::shared_ptr<engine::Material>& material) {
  engine::Object& prop = parent.scene().Create(std::move(name), &parent);
  // The renderer takes a mesh it could write to, hence the cast. The mesh belongs to the shared
  // kit or to a template, so nothing may change it through this renderer: an edit would show on
  // every other prop that uses it.
  prop.Add<engine::MeshRenderer>(std::const_pointer_cast<Mesh>(mesh), material);
  return prop;
}

SharedMesh HatMesh(const Look& look) {
  const float top = figures::kHeadCentre + 0.13f;
  Parts hat;
  switch (look.hat) {
    case figures::Hat::Cap:
      hat.Add(engine::kit::Sphere(0.168f, kRound, look.hatColor), {0, top - 0.05f, -0.01f}, vec3(0),
              {1.04f, 0.7f, 1.05f});
      hat.Add(engine::kit::RoundedBox({0.2f, 0.02f, 0.12f}, 0.01f, 1, look.hatColor), {0, top - 0.03f, 0.15f});
      break;
    case figures::Hat::TopHat:
      // The crown is 0.2 tall and centred 0.1 above the brim, so it stands right on it. The band's
      // radius is 0.003 larger than the crown's, which keeps it visible; the bowler's band does
      // the same.
      hat.Add(engine::kit::Cylinder(0.2f, 0.015f, 10, look.hatColor), {0, top, 0});
      hat.Add(engine::kit::Cylinder(0.12f, 0.2f, 10, look.hatColor), {0, top + 0.1f, 0});
      hat.Add(engine::kit::Cylinder(0.123f, 0.035f, 10, look.accent), {0, top + 0.03f, 0});
      break;
    case figures::Hat::Toque:
      hat.Add(engine::kit::Cylinder(0.13f, 0.14f, 10, look.hatColor), {0, top + 0.05f, 0});
      hat.Add(engine::kit::Sphere(0.16f, kRound, look.hatColor), {0, top + 0.16f, 0}, vec3(0), {1, 0.6f, 1});
      break;
    case figures::Hat::Pillbox:
      hat.Add(engine::kit::Cylinder(0.09f, 0.07f, 10, look.hatColor), {0.03f, top + 0.01f, 0.02f}, {0, 0, -10});
      break;
    case figures::Hat::Bowler:
      hat.Add(engine::kit::Cylinder(0.19f, 0.015f, 10, look.hatColor), {0, top - 0.02f, 0});
      hat.Add(engine::kit::Sphere(0.14f, kRound, look.hatColor), {0, top + 0.04f, 0}, vec3(0), {1, 0.8f, 1});
      hat.Add(engine::kit::Cylinder(0.143f, 0.03f, 10, look.accent), {0, top + 0.005f, 0});
      break;
    case figures::Hat::None:
      break;
  }
  // Null means no hat, and BuildModel then makes no "Cap" object. The check also avoids merging an
  // empty list.
  return hat.empty() ? nullptr : hat.Merge();
}

// A model: the skeleton, one merged body, the hand items, luggage and hat, and the animator.
void BuildModel(engine::Object& model, const Look& look, const Kit& kit) {
  // The rig comes first because everything below looks bones up by name, and several of those
  // results are dereferenced without a check.
  figures::BuildRig(model);
  // The body must be a direct child of the model: FigureBody finds the animator it pauses and
  // resumes through its parent. The renderer starts without a mesh, since FigureBody gives it one
  // when it awakes.
  engine::Object& body = model.scene().Create("Body", &model);
  auto& renderer = body.Add<engine::MeshRenderer>(nullptr, kit.clothed);
  renderer.castsBlobShadow = false;
  auto& figure = body.Add<FigureBody>();
  figure.bare = kit.bare;
  figure.skin = look.skin;
  // The piece lists have to be complete before FigureBody awakes. It sizes its mesh from them
  // once, and each rebuild then walks the same list and writes vertices by a running index, so a
  // piece added later would write past the end.
  for (const auto& [bone, mesh, clothes] : Body(look))
    figure.pieces.push_back({model.Find(bone), Offset(mesh, PieceOffset(bone)), clothes});
  // The hair rides on the head in the same mesh: a crowd on the platform costs one draw a head, not two.
  figure.pieces.push_back({model.Find(b::kHead), HairMesh(look), false});
  // No PieceOffset here: far pieces already carry their offsets, and applying it would move the
  // limbs twice as far from their joints.
  for (const auto& [bone, mesh, clothes] : figures::FarBody(look))
    figure.farPieces.push_back({model.Find(bone), mesh, clothes});

  // The item's path is split at its last slash: "A/B/Item" would give the parent "A/B" and the
  // name "Item". The parent has to exist in the rig already. Every item is created on every figure
  // and starts hidden, so showing one later means finding it by that same path and switching it
  // on.
  for (const auto& [item, mesh] : kit.handItems) {
    const std::string_view path = game::HandItemPath(item);
    const size_t slash = path.rfind('/');
    engine::Object& held =
        Prop(*model.Find(path.substr(0, slash)), std::string(path.substr(slash + 1)), mesh, kit.props);
    held.SetActive(false);
  }
  engine::Object& palm = *model.Find(b::kRPalm);
  // The kit's names go to these objects and also to the stored luggage templates, so a suitcase in
  // the hand and one on a rack can be matched by name. These start hidden, while the broom below
  // stays visible for looks that have it.
  for (const auto& [name, mesh] : kit.luggage) Prop(palm, name, mesh, kit.props).SetActive(false);
  if (look.tool == figures::HandTool::Broom) Prop(palm, "Broom", kit.broom, kit.props);

  auto& skin = model.Add<game::PeopleSkin>();
  // Both materials must be the very ones the body uses: `kit.clothed` is what its renderer starts
  // with, and `kit.bare` is the pointer FigureBody compares against to paint clothes in the skin
  // colour.
  skin.unifiedMat = kit.clothed;
  skin.SkinMat = kit.bare;
  if (SharedMesh hat = HatMesh(look)) skin.Cap = &Prop(*model.Find(b::kHead), "Cap", hat, kit.props);
  model.Add<engine::Animator>(kit.controller);
}

void AddModel(engine::Engine& engine, const Look& look, const std::shared_ptr<const Kit>& kit) {
  // The builder keeps a copy of the look and a share of the kit, so it does not depend on the list
  // the look came from and can run after AddFigures has returned.
  engine.resources().AddTemplate(FigureTemplate(look.name),
                                 [look, kit](engine::Object& root) { BuildModel(root, look, *kit); });
}

// The cups hang under the left palm at the pose the passenger view gives them; their model undoes that pose so
// the cup stands upright in the hand.
void AddCups(engine::Engine& engine, const std::shared_ptr<const Kit>& kit) {
  const struct {
    std::string_view name;
    game::CarryEquipment look;
  } kCups[] = {{"Cup_1", game::CarryEquipment::TeaCup}, {"Cup_2", game::CarryEquipment::Coffee_cup}};
  for (const auto& [name, look] : kCups) {
    engine.resources().AddTemplate("Prefab/Env/" + std::string(name), [kit, look = look](engine::Object& root) {
      // With H for the held pose and P for the wanted place, the model gets inverse(H) * P. Once
      // the cup hangs at H, the two multiply to H * inverse(H) * P = P, which has no turn and no
      // scale. This needs a held scale that is not zero on any axis.
      const engine::mat4 held =
          Place(game::NewCustomerView::kCupPos, game::NewCustomerView::kCupAngle, game::NewCustomerView::kCupScale);
      const engine::mat4 upright = glm::inverse(held) * Place({0, -0.03f, 0.02f});
      engine::Object& model = root.scene().Create("Model", &root);
      vec3 scale, position, skew;
      glm::quat rotation;
      glm::vec4 perspective;
      // The transform takes position, rotation and scale apart, so the matrix has to be split.
      // Skew and perspective are dropped; a uniform held scale keeps the skew at zero, so nothing
      // is lost.
      glm::decompose(upright, scale, rotation, position, skew, perspective);
      model.transform().SetLocalPosition(position);
      model.transform().SetLocalRotation(rotation);
      model.transform().SetLocalScale(scale);
      // The cup reuses the mesh of the matching hand item. If the kit had no such item, the model
      // would get no renderer and the cup would be invisible, without an error.
      for (const auto& [item, mesh] : kit->handItems)
        if (item == look) model.Add<engine::MeshRenderer>(std::const_pointer_cast<Mesh>(mesh), kit->props);
    });
  }
}

// A suitcase stored on a luggage rack: the one the passenger carried, at the size it had in the hand.
void AddStoredLuggage(engine::Engine& engine, const std::shared_ptr<const Kit>& kit) {
  for (const auto& [name, mesh] : kit->luggage)
    engine.resources().AddTemplate("Prefab/Luggage/" + std::string(name), [kit, mesh = mesh](engine::Object& root) {
      engine::Object& model = root.scene().Create("Model", &root);
      // The scale sits on the child, so whoever places the template can set the root's own
      // transform without losing it. As the mesh hangs from its grip, the case lies below the
      // root's origin, not on it.
      model.transform().SetLocalScale(vec3{game::NewCustomerView::CUSTOMER_MODEL_SCALE});
      model.Add<engine::MeshRenderer>(std::const_pointer_cast<Mesh>(mesh), kit->props);
    });
}

}  // namespace

void AddFigures(engine::Engine& engine) {
  // One kit serves every template registered here. This local pointer goes when the call ends, but
  // the builders hold shares of their own, so the kit lives as long as any of them does.
  const std::shared_ptr<const Kit> kit = MakeKit();
  for (const Look& look : figures::PassengerLooks()) AddModel(engine, look, kit);
  AddModel(engine, figures::RichLook(), kit);
  for (const Look& look : figures::StaffLooks()) AddModel(engine, look, kit);
  AddCups(engine, kit);
  AddStoredLuggage(engine, kit);
  figures::AddAgents(engine);
}

}  // namespace content
