/*
 * Builds a figure's skeleton from one table that gives each bone's full path and its offset from
 * its parent. BuildRig walks the table in order and creates one object per bone, while
 * RestPosition reads the same table, so both agree on where a bone rests.
 */
#include "content/figures/rig.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace content::figures {
namespace {

struct Rest {
  std::string_view path;
  engine::vec3 position;
};

// Parents come before their children.
constexpr float kShoulderOut = 0.118f;
constexpr float kShoulderUp = 0.075f;
constexpr float kHipOut = 0.058f;
constexpr Rest kRests[] = {
    {bone::kRoot, {0, 0, 0}},
    {bone::kHips, {0, kHipHeight, 0}},
    {bone::kSpine, {0, 0.04f, 0}},
    {bone::kChest, {0, 0.1f, 0}},
    {bone::kNeck, {0, 0.1f, 0}},
    {bone::kHead, {0, 0.02f, 0}},
    {bone::kLUpperArm, {-kShoulderOut, kShoulderUp, 0}},
    {bone::kLLowerArm, {0, -kUpperArm, 0}},
    {bone::kLPalm, {0, -kLowerArm, 0}},
    {bone::kRUpperArm, {kShoulderOut, kShoulderUp, 0}},
    {bone::kRLowerArm, {0, -kUpperArm, 0}},
    {bone::kRPalm, {0, -kLowerArm, 0}},
    {bone::kLUpperLeg, {-kHipOut, -0.01f, 0}},
    {bone::kLLowerLeg, {0, -kLegPart, 0}},
    {bone::kLFoot, {0, -kLegPart, 0}},
    {bone::kRUpperLeg, {kHipOut, -0.01f, 0}},
    {bone::kRLowerLeg, {0, -kLegPart, 0}},
    {bone::kRFoot, {0, -kLegPart, 0}},
};

}  // namespace

// An unknown path gives zero, which is also the root's rest, so a caller can't tell a misspelt
// path from "Root".
engine::vec3 RestPosition(std::string_view path) {
  for (const Rest& rest : kRests)
    if (rest.path == path) return rest.position;
  return engine::vec3(0);
}

void BuildRig(engine::Object& model) {
  for (const Rest& rest : kRests) {
    const size_t slash = rest.path.rfind('/');
    // The parent is looked up among the objects already made, so the table's order matters.
    // "Root/Hips" splits at index 4 into parent "Root" and name "Hips"; "Root" has no slash and
    // hangs on the model itself.
    engine::Object* parent = slash == std::string_view::npos ? &model : model.Find(rest.path.substr(0, slash));
    const std::string name(slash == std::string_view::npos ? rest.path : rest.path.substr(slash + 1));
    engine::Object& joint = model.scene().Create(name, parent);
    joint.transform().SetLocalPosition(rest.position);
    if (rest.path == bone::kHead) joint.transform().SetLocalScale(engine::vec3(kHeadScale));
  }
}

}  // namespace content::figures
