/*
 * Chooses one child on every enabling, by world model or by chance, and switches the others off.
 * Only a child picked at random is also turned and resized.
 */
#include "train/scenery/pick_one_child.h"

#include "engine/core/object.h"
#include "framework/random/random_tool.h"
#include "train/world/world_mgr.h"

namespace game {
namespace {
constexpr float kFullTurn = 360;
}

void PickOneChild::OnEnable() {
  engine::Object& self = object();
  const int count = static_cast<int>(self.childCount());
  // Leaves before the remainder below would divide by zero.
  if (count == 0) return;
  // Models count from 1 and children from 0, and the remainder wraps round: with three children,
  // model 3 shows child 2 and model 4 child 0.
  const int chosen = pick == Pick::ByWorldModel ? (WorldMgr::Instance().ModelIndex() - 1) % count
                                                : framework::RandomTool::Range(0, count);
  for (int i = 0; i < count; ++i) self.child(static_cast<size_t>(i)).SetActive(i == chosen);
  if (pick != Pick::AtRandom) return;
  engine::Transform& shown = self.child(static_cast<size_t>(chosen)).transform();
  shown.SetLocalEulerAngles({0, framework::RandomTool::Range(0.0f, kFullTurn), 0});
  // One value serves all three axes, so the proportions stay.
  shown.SetLocalScale(engine::vec3{framework::RandomTool::Range(minScale, maxScale)});
}

}  // namespace game
