// The trees and stones beside the track of one world: laid along the whole run when the world is set up, and
// replaced one by one at the front as they run off the back. Nothing grows on the platform's side along the
// platform: pieces there stay hidden for their whole run.
#pragma once

#include "engine/core/math.h"
#include "framework/view/view_list.h"
#include "train/scenery/follow_train_view.h"

namespace game {

class WorldDecorate {
 public:
  static constexpr int treeNum = 90;
  static constexpr int StoneNum = 45;
  static constexpr float TreeGap = 4;
  static constexpr float PlatformWight = 100;
  static constexpr float PlatformOffset = 35;

  void InitView();
  void initTree();
  void initStore();
  // Advances the trees, then the stones.
  void Update();
  // Every piece gives its object back to the pool.
  void ClearAll();
  void CreatNewTree();
  void CreatNewStore();

  // Mostly 10 to 29 units out on the platform's side, otherwise 8 to 10 on the other.
  [[nodiscard]] static engine::vec3 getTreePosOffset();
  // Laid at set-up beside the standing platform.
  [[nodiscard]] static bool TreeNeedHidden(engine::vec3 offset, float distance);

  framework::BaseJustViewCtr<TreeView> TreeViewList;
  framework::BaseJustViewCtr<StoreView> StoreViewList;

 private:
  // Born beside an approaching or standing platform.
  [[nodiscard]] static bool BesidePlatform(const FollowTrainView& piece);
};

}  // namespace game
