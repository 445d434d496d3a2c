/*
 * Lays out a world's trees and stones at even gaps and puts a new one at distance 0 whenever an
 * old one has run its course. Both kinds share the random offset and the rule that hides pieces
 * beside the platform. The rule has two forms: at set-up it goes by track distance, for
 * replacements by the world position of the placed object. InitView fills the two lists, and
 * Update has to run for the pieces to move.
 */
#include "train/scenery/world_decorate.h"

#include <cmath>

#include "framework/random/random_tool.h"
#include "train/layout/new_carriage_view_mgr.h"
#include "train/world/rail_view.h"
#include "train/world/world_mgr.h"

namespace game {
namespace {

using framework::RandomTool;

// Four pieces in five stand on the platform's side (+x across the track), far out; the rest close on the other.
constexpr float kFarSideChance = 0.8f;
constexpr int kFarSideMin = 10, kFarSideEnd = 30;
constexpr int kNearSideMin = -10, kNearSideEnd = -7;
constexpr int kAlongEnd = 4;
// Stones stand twice as far apart as trees.
constexpr float kStoneGapFactor = 2;
// A replacement is measured against a point a little behind the platform's centre.
constexpr float kPlatformCentreBehind = 10;

}  // namespace

void WorldDecorate::InitView() {
  initTree();
  initStore();
}

void WorldDecorate::initTree() {
  for (int i = 0; i < treeNum; ++i) {
    const engine::vec3 offset = getTreePosOffset();
    // Trees start at 0, 4, 8 and so on up to 356; the offset along the track adds a little
    // irregularity to that.
    const float distance = TreeGap * static_cast<float>(i);
    TreeView& tree = TreeViewList.GetOne();
    tree.SetData(offset, distance);
    if (TreeNeedHidden(offset, distance)) tree.Hidden();
  }
}

void WorldDecorate::initStore() {
  for (int i = 0; i < StoneNum; ++i) {
    const engine::vec3 offset = getTreePosOffset();
    // Twice the gap with half the number covers nearly the same stretch: 45 stones at 8 units
    // reach 352.
    const float distance = TreeGap * kStoneGapFactor * static_cast<float>(i);
    StoreView& stone = StoreViewList.GetOne();
    stone.SetData(offset, distance);
    if (TreeNeedHidden(offset, distance)) stone.Hidden();
  }
}

void WorldDecorate::Update() {
  TreeViewList.Update();
  StoreViewList.Update();
}

void WorldDecorate::ClearAll() {
  TreeViewList.ClearAllView();
  StoreViewList.ClearAllView();
}

void WorldDecorate::CreatNewTree() {
  TreeView& tree = TreeViewList.GetOne();
  tree.SetData(getTreePosOffset(), 0);
  // Must follow SetData, because the test reads the position that the object has just been given.
  if (BesidePlatform(tree)) tree.Hidden();
}

void WorldDecorate::CreatNewStore() {
  StoreView& stone = StoreViewList.GetOne();
  stone.SetData(getTreePosOffset(), 0);
  if (BesidePlatform(stone)) stone.Hidden();
}

// The upper ends are exclusive, so the values are 10 to 29 or -10 to -8 across and 0 to 3 along. A
// draw of 0.5 gives the far side, 0.9 the near one.
engine::vec3 WorldDecorate::getTreePosOffset() {
  const bool farSide = RandomTool::Range(0.0f, 1.0f) <= kFarSideChance;
  const int across =
      farSide ? RandomTool::Range(kFarSideMin, kFarSideEnd) : RandomTool::Range(kNearSideMin, kNearSideEnd);
  const int along = RandomTool::Range(0, kAlongEnd);
  return {static_cast<float>(across), 0, static_cast<float>(along)};
}

bool WorldDecorate::TreeNeedHidden(engine::vec3 offset, float distance) {
  // The stretch is uneven about StartPos: it begins 65 units before it and ends 100 units after.
  const float start = NewCarriageViewMgr::StartPos - PlatformWight + PlatformOffset;
  const float end = NewCarriageViewMgr::StartPos + PlatformWight;
  return offset.x > 0 && distance >= start && distance <= end;
}

bool WorldDecorate::BesidePlatform(const FollowTrainView& piece) {
  const auto& platform = WorldMgr::Instance().railPlatform;
  // The near side is never hidden, and with no object or no platform there is nothing to compare.
  if (piece.PosOffset.x <= 0 || !piece.ItemGO || !platform) return false;
  const float pieceZ = piece.ItemGO->transform().position().z;
  // With the platform at z 40 the centre is taken as 30, and pieces from z -70 to 130 are hidden.
  return std::abs(pieceZ - (platform->pos.z - kPlatformCentreBehind)) <= PlatformWight;
}

}  // namespace game
