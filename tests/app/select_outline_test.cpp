// The white outline that marks the chosen upgrade line, on a full train: buying everything at once leaves no
// outline behind, and choosing any line of any carriage outlines exactly the part it shows, in every world model.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"
#include "support/train_views.h"
#include "train/model/carriage_upgrade_info.h"
#include "train/upgrade/carriage_upgrade_view.h"
#include "train/upgrade/new_carriage_upgrade_view.h"
#include "train/views/new_carriage_view.h"

namespace app {
namespace {

using testing_support::FullTrainViews;

// Outlines that are on and have something drawn under them.
int VisibleOutlines(engine::Engine& engine) {
  std::vector<engine::Outline*> outlines;
  engine.scene().FindAll(outlines);
  int visible = 0;
  std::vector<engine::MeshRenderer*> renderers;
  for (const engine::Outline* outline : outlines) {
    if (!outline->isActiveAndEnabled()) continue;
    renderers.clear();
    outline->object().GetAllInChildren(renderers);
    for (const engine::MeshRenderer* renderer : renderers)
      if (renderer->isActiveAndEnabled() && renderer->mesh && !renderer->mesh->indices.empty()) {
        ++visible;
        break;
      }
  }
  return visible;
}

TEST(SelectOutline, OnlyTheChosenLineOfAFullTrainIsOutlined) {
  for (const int world : {1, 2, 3}) {
    std::string whyNot;
    const auto train = FullTrainViews::Make(world, whyNot);
    if (!train) GTEST_SKIP() << whyNot;
    engine::Engine& engine = train->engine();
    engine.Frame(false);
    EXPECT_EQ(VisibleOutlines(engine), 0) << "world " << world << ": outlines left on after buying everything";
    int lines = 0;
    for (const auto& handle : game::NewCarriageViewMgr::Instance().CarriageViewList()) {
      game::NewCarriageView* carriage = handle.get();
      if (!carriage || !carriage->upgradeView) continue;
      for (const auto& [sid, line] : carriage->upgradeView->upgradeViewDic) {
        line->ShowSelectEffect();
        engine.Frame(false);
        EXPECT_EQ(VisibleOutlines(engine), 1)
            << "world " << world << ", line " << sid << " at level " << line->UpgradeInfo->Level();
        line->HideSelectEffect();
        ++lines;
      }
    }
    EXPECT_GT(lines, 60) << world;
    EXPECT_EQ(train->errors, std::vector<std::string>{}) << world;
  }
}

}  // namespace
}  // namespace app
