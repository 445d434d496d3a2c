/*
 * Builds a low-detail body out of plain boxes and coarse spheres, one mesh to a bone. FarBody
 * takes measures and colours from the Look, while Box and Head make the meshes. The place of each
 * part relative to its bone is baked into its vertices, so a caller binds the mesh to the bone
 * with no further offset.
 */
#include "content/figures/far_body.h"

#include <utility>

#include "content/figures/rig.h"
#include "engine/render/mesh_kit.h"

namespace content::figures {
namespace {

using engine::Color;
using engine::Mesh;
using engine::vec3;
using engine::kit::Place;

// Round enough to read as a head from above, and no rounder.
constexpr int kHeadSegments = 5;

// Merging a single part is what moves the box to `at`. The part only points at `box`, so the merge
// has to finish before this function returns.
std::shared_ptr<const Mesh> Box(vec3 size, vec3 at, Color color) {
  const Mesh box = engine::kit::RoundedBox(size, 0, 0, color);
  const engine::kit::Part part{&box, Place(at), std::nullopt};
  return std::make_shared<const Mesh>(engine::kit::Merge(std::span(&part, 1)));
}

std::shared_ptr<const Mesh> Head(const Look& look) {
  const float c = kHeadCentre;
  const Mesh face = engine::kit::Sphere(kHeadRadius, kHeadSegments, look.skin);
  const Mesh cap = engine::kit::Sphere(look.hairStyle == Hair::Afro ? 0.205f : 0.166f, kHeadSegments, look.hair);
  const Mesh fall = engine::kit::RoundedBox({0.31f, 0.3f, 0.1f}, 0, 0, look.hair);
  std::vector<engine::kit::Part> parts{{&face, Place({0, c, 0}), std::nullopt}};
  // Bald adds nothing to the skin sphere. Long adds the fall behind the head and then drops
  // through to the shared cap, which makes it the one style with three parts.
  switch (look.hairStyle) {
    case Hair::Afro:
      parts.push_back({&cap, Place({0, c + 0.07f, -0.065f}), std::nullopt});
      break;
    case Hair::Bald:
      break;
    case Hair::Long:
      parts.push_back({&fall, Place({0, c - 0.07f, -0.1f}), std::nullopt});
      [[fallthrough]];
    default:
      parts.push_back({&cap, Place({0, c + 0.05f, -0.016f}, vec3(0), {1.03f, 0.8f, 1.04f}), std::nullopt});
      break;
  }
  return std::make_shared<const Mesh>(engine::kit::Merge(parts));
}

}  // namespace

// The `clothes` flag follows the colour chosen: a forearm or leg already painted as skin is not
// marked, and head and shoes keep their colours when the figure is bare.
std::vector<BodyPiece> FarBody(const Look& look) {
  namespace b = bone;
  const float shoulders = look.female ? 0.2f : 0.23f;
  const bool bareLegs = look.skirt || look.shorts;
  const Color forearm = look.longSleeves ? look.top : look.skin;
  const Color leg = bareLegs ? look.skin : look.bottom;
  std::vector<BodyPiece> pieces{
      {b::kHips,
       look.skirt ? Box({shoulders, 0.14f, 0.15f}, {0, -0.04f, 0}, look.bottom)
                  : Box({shoulders - 0.04f, 0.09f, 0.11f}, {0, -0.01f, 0}, look.bottom),
       true},
      {b::kChest, Box({shoulders * 0.9f, 0.2f, look.belly ? 0.15f : 0.12f}, {0, 0, 0}, look.top), true},
      {b::kHead, Head(look), false},
  };
  for (bool left : {true, false}) {
    pieces.push_back(
        {left ? b::kLUpperArm : b::kRUpperArm, Box({0.065f, 0.13f, 0.065f}, {0, -0.045f, 0}, look.top), true});
    pieces.push_back({left ? b::kLLowerArm : b::kRLowerArm, Box({0.055f, 0.13f, 0.055f}, {0, -0.05f, 0}, forearm),
                      look.longSleeves});
    pieces.push_back(
        {left ? b::kLUpperLeg : b::kRUpperLeg, Box({0.085f, 0.15f, 0.085f}, {0, -0.06f, 0}, leg), !bareLegs});
    pieces.push_back(
        {left ? b::kLLowerLeg : b::kRLowerLeg, Box({0.075f, 0.14f, 0.075f}, {0, -0.065f, 0}, leg), !bareLegs});
    pieces.push_back(
        {left ? b::kLFoot : b::kRFoot, Box({0.075f, 0.045f, 0.115f}, {0, -0.005f, 0.025f}, look.shoes), false});
  }
  return pieces;
}

}  // namespace content::figures
